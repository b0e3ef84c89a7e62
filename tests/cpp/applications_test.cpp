/*
 * Tests how application bundles are found, named, filtered and reported. Most tests build a folder
 * tree in a TempDir, point an ApplicationFolders or the environment at it, and compare the records
 * that come back. The helpers at the top write property lists and localised name files in several
 * encodings, and sort and compare records so that the order within a folder does not matter. The
 * last test takes the same route through the command layer and checks the reply text and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/application_bridge.hpp"
#include "command_call.hpp"
#include "mac/services/application/application_service.hpp"
#include "mac/services/application/localized_name.hpp"
#include "business_object/record_json.hpp"
#include "record/record_dump.hpp"
#include "test_support.hpp"

using namespace app::mac::services::application;
using app::business_object::ApplicationBOModel;
using kelvra_test::LogCapture;
using kelvra_test::TempDir;

namespace {

// The CFBundleName "Ignored" is a decoy: no expected record carries it, so a name taken from
// Info.plist would show up as a failure.
std::string info_plist(const std::string& identifier) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>CFBundleName</key>\n\t<string>Ignored</string>\n"
         "\t<key>CFBundleIdentifier</key>\n\t<string>" + identifier + "</string>\n</dict>\n</plist>\n";
}

// The length is passed explicitly because the data holds zero bytes, and a string built from the
// pointer alone would end at the first of them.
const std::string kBinaryWrappedInfo(
    "\x62\x70\x6c\x69\x73\x74\x30\x30\xd1\x01\x02\x5f\x10\x12\x43\x46\x42\x75\x6e\x64\x6c\x65\x49\x64\x65\x6e\x74\x69"
    "\x66\x69\x65\x72\x5f\x10\x12\x63\x6f\x6d\x2e\x76\x65\x6e\x64\x6f\x72\x2e\x77\x72\x61\x70\x70\x65\x64\x08\x0b\x20"
    "\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x35",
    88);

// UTF-16 of `ascii_then_name` with the given byte order and mark.
std::string utf16(const std::u16string& text, bool little_endian) {
  std::string out = little_endian ? std::string("\xFF\xFE") : std::string("\xFE\xFF");
  // Works on code units, not characters, so an unpaired surrogate passes through unchanged; the
  // decoding test relies on that.
  for (char16_t u : text) {
    const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
    out += little_endian ? std::string{lo, hi} : std::string{hi, lo};
  }
  return out;
}

std::string strings_path(const std::string& bundle, const std::string& localisation) {
  return bundle + "/Contents/Resources/" + localisation + ".lproj/InfoPlist.strings";
}

// Directory iteration has no fixed order, so lists are sorted before they are compared. The names
// must be distinct for the result to be definite.
std::vector<ApplicationBOModel> sorted(std::vector<ApplicationBOModel> list) {
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.unlocalized_name < b.unlocalized_name; });
  return list;
}

ApplicationBOModel record(std::string name, std::string id, std::optional<std::string> path, std::string unlocalized) {
  return ApplicationBOModel{std::move(name), std::move(id), std::move(path), std::move(unlocalized)};
}

// The path is compared as an optional, so a missing path differs from an empty one.
bool same(const ApplicationBOModel& a, const ApplicationBOModel& b) {
  return a.name == b.name && a.id == b.id && a.path == b.path && a.unlocalized_name == b.unlocalized_name;
}

}  // namespace

// Each bundle stands for one case, and its folder name is also the unlocalized name expected back.
// Where no localised name can be read, that folder name becomes the name; where no identifier can
// be read, the id is empty and the bundle is still listed.
TEST(Applications, ScanListsUserBundlesWithChineseNamesAndLeavesOutSystemOnes) {
  TempDir tree;
  const std::string apps = (tree.path() / "Applications").string();
  const std::string home_apps = (tree.path() / "home" / "Applications").string();
  // Gives paths relative to the TempDir for writing; the expected records use the absolute `apps`
  // and `home_apps`.
  auto bundle = [&](const std::string& name) { return "Applications/" + name; };
  tree.write(bundle("Alpha.app") + "/Contents/Info.plist", info_plist("com.vendor.alpha"));
  // CFBundleDisplayName wins over CFBundleName, and the key may stand without quotes after a
  // comment.
  tree.write(strings_path(bundle("Alpha.app"), "zh-Hans"), "/* 名称 */\nCFBundleDisplayName = \"阿尔法\";\nCFBundleName = \"A\";\n");
  tree.write(bundle("Beta.app") + "/Contents/Info.plist", info_plist("com.vendor.beta"));
  // Covers the other folder spelling, zh_CN, with a quoted key and an ideographic space before the
  // equals sign.
  tree.write(strings_path(bundle("Beta.app"), "zh_CN"), "\"CFBundleDisplayName\"\u3000=  \"贝塔\";");
  // The next two files hold the same kind of line in both UTF-16 byte orders, told apart by their
  // marks.
  tree.write(strings_path(bundle("Gamma.app"), "zh-Hans"), utf16(u"CFBundleDisplayName = \"伽马\";\n", true));
  tree.write(strings_path(bundle("Delta.app"), "zh-Hans"), utf16(u"CFBundleDisplayName = \"德尔塔\";\n", false));
  tree.write(strings_path(bundle("Plist.app"), "zh-Hans"),
             "<plist version=\"1.0\"><dict><key>CFBundleDisplayName</key><string>属性表</string></dict></plist>");
  // With no display name in the property list, CFBundleName supplies the name.
  tree.write(strings_path(bundle("Named.app"), "zh-Hans"),
             "<plist version=\"1.0\"><dict><key>CFBundleName</key><string>只有名字</string></dict></plist>");
  // This localisation file yields no name, so the record is expected to be called "Binary".
  tree.write(strings_path(bundle("Binary.app"), "zh-Hans"), std::string("bplist00\xd1\x01\x02\xff\xfe", 13));
  // The value is never closed, and the zh_CN file below is not valid UTF-8, so neither gives a
  // name and "Truncated" remains.
  tree.write(strings_path(bundle("Truncated.app"), "zh-Hans"), "CFBundleDisplayName = \"截断");
  tree.write(strings_path(bundle("Truncated.app"), "zh_CN"), std::string("\xFF", 1));
  // Left out of the expected list because its identifier begins with "com.apple.".
  tree.write(bundle("Safari.app") + "/Contents/Info.plist", info_plist("com.apple.Safari"));
  // Has no Contents folder, so its identifier can only come from WrappedBundle.
  tree.write(bundle("Wrapped.app") + "/WrappedBundle/Info.plist", kBinaryWrappedInfo);
  // A well-formed list whose root is an array has no identifier to offer; the next one is cut off
  // in the middle. Both bundles stay listed with an empty id.
  tree.write(bundle("Array.app") + "/Contents/Info.plist", "<plist version=\"1.0\"><array><string>x</string></array></plist>");
  tree.write(bundle("Broken.app") + "/Contents/Info.plist", "<plist><dict><key>CFBundleIdentifier</key>");
  std::filesystem::create_directories(tree.path() / bundle("Empty.app"));
  // None of the next four entries is expected: a bundle one folder deeper, a plain file, an
  // extension in capitals and a name that is nothing but the extension.
  tree.write(bundle("Utilities/Inner.app") + "/Contents/Info.plist", info_plist("com.vendor.inner"));
  tree.write(bundle("notes.txt"), "x");
  tree.write(bundle("Upper.APP") + "/Contents/Info.plist", info_plist("com.vendor.upper"));
  tree.write(bundle(".app") + "/Contents/Info.plist", info_plist("com.vendor.hidden"));
  tree.write("home/Applications/Home.app/Contents/Info.plist", info_plist("com.vendor.home"));

  ApplicationFolders folders;
  // The last folder does not exist; it must add nothing and must not make the scan fail.
  folders.scanned = {apps, home_apps, (tree.path() / "missing").string()};
  const auto listed = ApplicationService::get_applications(folders);
  // The first folder's entries come before the second's.
  ASSERT_FALSE(listed.empty());
  // Checked before sorting, which would lose the folder order. Home is the only bundle in the
  // second folder, so it must come last.
  EXPECT_EQ(listed.back().unlocalized_name, "Home");

  const std::vector<ApplicationBOModel> expected = sorted({
      record("阿尔法", "com.vendor.alpha", apps + "/Alpha.app", "Alpha"),
      record("Array", "", apps + "/Array.app", "Array"),
      record("贝塔", "com.vendor.beta", apps + "/Beta.app", "Beta"),
      record("Binary", "", apps + "/Binary.app", "Binary"),
      record("Broken", "", apps + "/Broken.app", "Broken"),
      record("Delta", "", apps + "/Delta.app", "Delta"),
      record("Empty", "", apps + "/Empty.app", "Empty"),
      record("伽马", "", apps + "/Gamma.app", "Gamma"),
      record("Home", "com.vendor.home", home_apps + "/Home.app", "Home"),
      record("Named", "", apps + "/Named.app", "Named"),
      record("属性表", "", apps + "/Plist.app", "Plist"),
      record("Truncated", "", apps + "/Truncated.app", "Truncated"),
      record("Wrapped", "com.vendor.wrapped", apps + "/Wrapped.app", "Wrapped"),
  });
  const auto got = sorted(listed);
  // Must stop the test on a mismatch, since the loop below indexes both lists with one counter.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(same(got[i], expected[i])) << app::record::dump(got[i]) << "\nexpected\n" << app::record::dump(expected[i]);
}

TEST(Applications, LocalisationTextDecodingAndPatterns) {
  // The explicit length of 1 is needed to append a zero byte; as a plain literal it would add
  // nothing.
  const auto text = decode_strings_file(utf16(u"x", true) + std::string("\x00", 1));  // odd final byte dropped
  ASSERT_TRUE(text);
  // The byte order mark survives decoding as its three UTF-8 bytes, so whatever searches the text
  // must tolerate it at the front.
  EXPECT_EQ(*text, "\xEF\xBB\xBFx");
  EXPECT_FALSE(decode_strings_file(utf16(u"\xD800", true)));  // a lone surrogate
  // C3 opens a two-byte sequence, but 28 is not a continuation byte, so the text is refused.
  EXPECT_FALSE(decode_strings_file("\xC3\x28"));
  // The captured value stands as written, line breaks included, without unescaping.
  EXPECT_EQ(display_name_in("CFBundleDisplayName=\"两\n行\\n\";"), "两\n行\\n");
  // An empty value counts as no name, which lets the caller fall back.
  EXPECT_EQ(display_name_in("CFBundleDisplayName = \"\";"), std::nullopt);
  EXPECT_EQ(display_name_in("CFBundleDisplayName = \"no semicolon\""), std::nullopt);
}

TEST(Applications, PathThatIsNotUtf8IsNullAndNonTextNamesAreSkipped) {
  TempDir tree;
  // The byte FF never occurs in UTF-8. The test needs a file system that accepts raw bytes in
  // names.
  const std::string odd_folder = (tree.path() / "apps\xff").string();
  std::filesystem::create_directories(odd_folder + "/Odd.app");
  std::filesystem::create_directories(odd_folder + "/\xfe.app");
  ApplicationFolders folders;
  folders.scanned = {odd_folder};
  const auto listed = ApplicationService::get_applications(folders);
  // Odd.app is kept although its full path cannot be given as text, because its own name can. The
  // bundle named with FE is dropped, having no usable name.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(same(listed[0], record("Odd", "", std::nullopt, "Odd")));
  EXPECT_EQ(app::record::to_json(listed[0]).dump(), R"({"name":"Odd","id":"","path":null,"unlocalized_name":"Odd"})");
}

TEST(Applications, ExclusionRulesAndDefaultFolders) {
  struct Case {
    std::optional<std::string> path;
    std::string id;
    bool excluded;
  };
  // The first three cases are excluded by path alone, the next two by identifier, even without a
  // path. "com.applex" shows that the dot belongs to the "com.apple." prefix.
  for (const Case& c : std::vector<Case>{{"/Applications/Utilities/X.app", "v.x", true},
                                          {"/System/Applications/Mail.app", "", true},
                                          {"/System/Library/CoreServices/Finder.app", "", true},
                                          {"/Applications/X.app", "com.apple.x", true},
                                          {std::nullopt, "com.apple.y", true},
                                          {std::nullopt, "com.vendor.z", false},
                                          {"/Applications/X.app", "com.applex", false}})
    EXPECT_EQ(is_excluded_application(record("n", c.id, c.path, "n")), c.excluded) << c.path.value_or("null") << " " << c.id;
  // Cleared for the rest of the test, since a root set in the environment would change the
  // "/Applications" expected below.
  kelvra_test::ScopedEnv no_root("KELVRA_SYSTEM_ROOT", std::nullopt);
  {
    kelvra_test::ScopedEnv home("HOME", std::nullopt);
    // Without HOME there is no per-user folder to scan, and the list has one entry instead of two.
    EXPECT_EQ(ApplicationFolders::defaults().scanned, std::vector<std::string>{"/Applications"});
    EXPECT_EQ(ApplicationFolders::defaults().home, "");
  }
  kelvra_test::ScopedEnv home("HOME", "/Users/t");
  EXPECT_EQ(ApplicationFolders::defaults().scanned, (std::vector<std::string>{"/Applications", "/Users/t/Applications"}));
}

TEST(Applications, CommandAnswersTheListAndLogsIt) {
  TempDir tree;
  tree.write("Applications/One.app/Contents/Info.plist", info_plist("com.vendor.one"));
  tree.write(strings_path("Applications/One.app", "zh-Hans"), "CFBundleDisplayName = \"一号\";");
  tree.write("root/Applications/Two.app/Contents/Info.plist", info_plist("com.vendor.two"));
  // HOME is the tree itself and the system root is a folder inside it, so the default folders
  // become root/Applications and Applications under the TempDir.
  kelvra_test::ScopedEnv home("HOME", tree.path().string());
  kelvra_test::ScopedEnv root("KELVRA_SYSTEM_ROOT", (tree.path() / "root").string());
  kelvra_test::CommandHarness commands;
  LogCapture log;
  const auto reply = commands.call("get_applications");
  // The system folder (under its own root) comes first, then the home folder.
  const std::string system_path = tree.path().string() + "/root/Applications/Two.app";
  const std::string home_path = tree.path().string() + "/Applications/One.app";
  // Compared as whole text, which fixes the key order as well as the values. The paths are pasted
  // in unescaped, so the TempDir path must hold no character that JSON escapes.
  EXPECT_EQ(**reply, R"({"data":[{"name":"Two","id":"com.vendor.two","path":")" + system_path +
                         R"(","unlocalized_name":"Two"},{"name":"一号","id":"com.vendor.one","path":")" + home_path +
                         R"(","unlocalized_name":"One"}],"code":200,"resultMessage":""})");
  EXPECT_NE(log.text().find("INFO  app::bridge::application_bridge] - applications: [\n    ApplicationBOModel {\n"
                            "        name: \"Two\",\n"),
            std::string::npos)
      << log.text();
}
