#include <gtest/gtest.h>

#include "command_call.hpp"
#include "mac/services/application/app_caches.hpp"
#include "mac/services/application/uninstall_service.hpp"
#include "recording_tool.hpp"

using namespace app::mac::services::application;
using app::business_object::ApplicationBOModel;
using kelvra_test::LogCapture;
using kelvra_test::RecordingTools;
using kelvra_test::TempDir;
namespace fs = std::filesystem;

namespace {

using Calls = std::vector<std::vector<std::string>>;

// Quotes, command substitutions, a separator, a backslash, a newline and a wildcard in one name.
// Each touch would leave a file behind if a shell ran it. There is no slash, so the text is still
// a single path component.
const std::string kHostile = "A 'b' \"c\" $(touch pwned1) `touch pwned2`; touch pwned3 \\ \n*";

// The values reach the script as items of argv and aren't spliced into its text: item 1 is the
// application's identifier, item 2 the pattern for pkill. With an empty identifier the quit
// request is skipped, but pkill still runs with the pattern.
const std::vector<std::string> kQuitScript{
    "-e", "on run argv",
    "-e", "if (item 1 of argv) is not \"\" then tell application id (item 1 of argv) to quit",
    "-e", "delay 1",
    "-e", "do shell script \"pkill -9 -f -- \" & quoted form of (item 2 of argv)",
    "-e", "end run"};
// Item 1 is the bundle path; "quoted form of" makes it one shell word before rm sees it.
const std::vector<std::string> kRemoveScript{
    "-e", "on run argv",
    "-e", "do shell script \"rm -rf -- \" & quoted form of (item 1 of argv) with administrator privileges",
    "-e", "end run"};

// The script is taken by value, so the shared constants stay as they are. For example,
// with(kRemoveScript, {bundle}) is the script's six strings with the bundle path as the seventh.
std::vector<std::string> with(std::vector<std::string> script, const std::vector<std::string>& argv) {
  script.insert(script.end(), argv.begin(), argv.end());
  return script;
}

// The identifier is inserted without XML escaping, so it must not contain "<" or "&".
std::string metadata_plist(const std::string& identifier) {
  return "<plist version=\"1.0\"><dict><key>MCMMetadataIdentifier</key><string>" + identifier +
         "</string><key>MCMMetadataVersion</key><integer>3</integer></dict></plist>";
}

// A machine in a temporary tree: applications folder, home Library, system Library, and
// tools that record their arguments. osascript does what macOS does with the removal
// script: the shell receives the bundle path in AppleScript's quoted form.
struct Machine {
  // The folder must stay the first member: the tools and the paths below are initialised from it
  // in declaration order.
  TempDir dir;
  RecordingTools tools{dir};
  ApplicationFolders folders;
  std::string apps = (dir.path() / "Applications").string();
  std::string home = (dir.path() / "home").string();
  std::string system = (dir.path() / "system").string();
  std::string work = (dir.path() / "work").string();

  Machine() {
    folders.scanned = {apps};
    folders.home = home;
    folders.system_root = system;
    fs::create_directories(work);
    tools.add("pkill", "", 1);
    // The loop leaves the last argument in "last". The fourth argument is the script's second
    // line, and only the removal script has 'rm -rf' in it, so a quit request deletes nothing. The
    // sed call turns each ' into '\'' and the result is wrapped in quotes, so /bin/sh gets the
    // path as one word, even with a newline inside.
    tools.add("osascript", "", 0,
              "cd " + kelvra_test::shell_quote(work) + "\n"
              "for last in \"$@\"; do :; done\n"
              "case \"$4\" in *'rm -rf'*)\n"
              "  quoted=\"'$(printf '%s' \"$last\" | sed \"s/'/'\\\\\\\\''/g\")'\"\n"
              "  /bin/sh -c \"rm -rf -- $quoted\" ;;\n"
              "esac\n");
  }
  // The small data file makes the folder non-empty, so removal has to be recursive, and gives the
  // tests something to look for in folders that must survive.
  fs::path make_folder(const std::string& path) {
    fs::create_directories(path);
    std::ofstream(fs::path(path) / "data") << "x";
    return path;
  }
};

}  // namespace

TEST(Uninstaller, RemovesBundleAndLeftoversWithoutAnyValueReachingAShell) {
  Machine m;
  const std::string name = kHostile;
  // The identifier holds characters with a meaning in regular expressions as well as a command
  // substitution, so it tests both the pkill pattern and the shell.
  const std::string id = "com.vendor.hostile;$(touch pwned4).*";
  const std::string unlocalized = "Hostile";
  const std::string bundle = m.apps + "/" + kHostile + ".app";
  m.make_folder(bundle + "/Contents");
  const std::string outside = m.make_folder(m.dir.path() / "outside");
  m.make_folder(m.home + "/Library/Application Support/" + name);
  m.make_folder(m.home + "/Library/Caches/" + id);
  // The container folder's name says nothing about the application; it can be found only through
  // the identifier in its metadata file.
  m.make_folder(m.home + "/Library/Containers/0F1E-UUID");
  std::ofstream(m.home + "/Library/Containers/0F1E-UUID/.com.apple.containermanagerd.metadata.plist") << metadata_plist(id);
  m.make_folder(m.home + "/Library/Containers/OTHER");
  std::ofstream(m.home + "/Library/Containers/OTHER/.com.apple.containermanagerd.metadata.plist") << metadata_plist("com.other");
  fs::create_directories(m.home + "/Library/LaunchAgents");
  // A leftover that is a link to a folder elsewhere: the link has to go, and what it points to has
  // to stay.
  fs::create_directory_symlink(outside, m.home + "/Library/LaunchAgents/" + unlocalized);
  fs::create_directories(m.home + "/Library/Preferences");
  // These two are plain files. The first has ".plist" after the identifier and so isn't a name the
  // cleanup tries; the second has exactly a name it tries, but isn't a folder.
  std::ofstream(m.home + "/Library/Preferences/" + id + ".plist") << "prefs";
  std::ofstream(m.home + "/Library/Preferences/" + unlocalized) << "a plain file";
  m.make_folder(m.system + "/Library/Application Support/" + id);

  kelvra_test::ScopedPath path(m.tools.bin());
  LogCapture log;
  const ApplicationBOModel app{name, id, bundle, unlocalized};
  // The result is true although one leftover cannot be removed: that failure is only logged.
  EXPECT_TRUE(UninstallService::run_uninstaller(app, m.folders));

  // Dots, the dollar sign, parentheses and the star are escaped, so pkill looks for the identifier
  // as literal text. Unescaped, the ".*" at the end would match far more.
  EXPECT_EQ(m.tools.calls("pkill"), (Calls{{"-f", "--", "com\\.vendor\\.hostile;\\$\\(touch pwned4\\)\\.\\*"}}));
  const std::string bundle_pattern = literal_pattern(bundle + "/");
  // The order matters: the application is asked to quit before its bundle is removed. The quit
  // script gets the path as an escaped pattern with a closing slash, the removal script gets the
  // path as it is.
  EXPECT_EQ(m.tools.calls("osascript"), (Calls{with(kQuitScript, {id, bundle_pattern}), with(kRemoveScript, {bundle})}));

  EXPECT_FALSE(fs::exists(bundle));
  EXPECT_TRUE(fs::exists(m.apps));
  EXPECT_TRUE(fs::is_empty(m.work)) << "a value was run by a shell";
  EXPECT_FALSE(fs::exists(m.home + "/Library/Application Support/" + name));
  EXPECT_FALSE(fs::exists(m.home + "/Library/Caches/" + id));
  EXPECT_FALSE(fs::exists(m.home + "/Library/Containers/0F1E-UUID"));
  EXPECT_TRUE(fs::exists(m.home + "/Library/Containers/OTHER/data"));
  // symlink_status looks at the link itself. Following it would report a link whose target is gone
  // as missing and hide that the link was left behind.
  EXPECT_FALSE(fs::exists(fs::symlink_status(m.home + "/Library/LaunchAgents/" + unlocalized)));
  EXPECT_TRUE(fs::exists(outside + "/data")) << "a link's target was removed";
  EXPECT_TRUE(fs::exists(m.home + "/Library/Preferences/" + id + ".plist"));
  EXPECT_TRUE(fs::exists(m.home + "/Library/Preferences/" + unlocalized));
  EXPECT_FALSE(fs::exists(m.system + "/Library/Application Support/" + id));

  // The container of the other application was read and passed over, and its metadata was logged
  // in full.
  EXPECT_TRUE(log.contains("INFO  app::mac::services::application] - get_uuid_folder_name_from not match: Dictionary(\n"
                           "    {\n        \"MCMMetadataIdentifier\": String(\n            \"com.other\",\n        ),\n"));
  EXPECT_TRUE(log.contains("INFO  app::mac::services::application] - clear_app_caches paths: [\n    \"" + m.home +
                           "/Library/Application Support/A 'b' \\\"c\\\""));
  // The plain file with a candidate's name gives error 20, because the cleanup removes folders
  // only.
  EXPECT_TRUE(log.contains("ERROR app::mac::services::application] - clear_app_caches error: Not a directory (os error 20), path: " +
                           m.home + "/Library/Preferences/" + unlocalized + "\n"));
}

TEST(Uninstaller, CandidatesUseOnlySingleComponentNames) {
  Machine m;
  // None of the three values can be used as a folder name: the name climbs out, the identifier is
  // empty and the unlocalized name holds a slash. The list has to be empty rather than contain
  // bare Library folders.
  const ApplicationBOModel app{"../..", "", std::nullopt, "x/y"};
  EXPECT_EQ(app_cache_candidates(app, m.folders), std::vector<std::string>{});
  const ApplicationBOModel named{"Name", "", std::nullopt, std::nullopt};
  const auto candidates = app_cache_candidates(named, m.folders);
  // One usable name gives twelve candidates: six folders under the home Library, then the same six
  // under the system Library, so index 6 is the first system one.
  ASSERT_EQ(candidates.size(), 12u);
  EXPECT_EQ(candidates.front(), m.home + "/Library/Application Support/Name");
  EXPECT_EQ(candidates[6], m.system + "/Library/Application Support/Name");
  EXPECT_EQ(candidates.back(), m.system + "/Library/PreferencePanes/Name");
  // Without a home the user's folders become the system's own, tried twice.
  ApplicationFolders rootless = m.folders;
  rootless.home = "";
  rootless.system_root = "";
  const auto twice = app_cache_candidates(named, rootless);
  EXPECT_EQ(twice[0], "/Library/Application Support/Name");
  EXPECT_EQ(twice[6], "/Library/Application Support/Name");
}

TEST(Uninstaller, ContainerLookupPassesOverBadMetadata) {
  Machine m;
  const std::string containers = m.home + "/Library/Containers/";
  // Three kinds of metadata have to be passed over: a plist whose root is an array, XML that
  // breaks off, and an identifier that is a number. A plain file among the containers must not
  // stop the search either.
  m.make_folder(containers + "A-array");
  std::ofstream(containers + "A-array/.com.apple.containermanagerd.metadata.plist")
      << "<plist version=\"1.0\"><array><string>com.vendor.x</string></array></plist>";
  m.make_folder(containers + "B-broken");
  std::ofstream(containers + "B-broken/.com.apple.containermanagerd.metadata.plist") << "<plist><dict>";
  m.make_folder(containers + "C-number");
  std::ofstream(containers + "C-number/.com.apple.containermanagerd.metadata.plist")
      << "<plist version=\"1.0\"><dict><key>MCMMetadataIdentifier</key><integer>5</integer></dict></plist>";
  m.make_folder(containers + "D-match");
  std::ofstream(containers + "D-match/.com.apple.containermanagerd.metadata.plist") << metadata_plist("com.vendor.x");
  std::ofstream(containers + "plain-file") << "x";
  LogCapture log;
  EXPECT_EQ(get_uuid_folder_name_from("com.vendor.x", m.folders), "D-match");
  // The capital X shows that identifiers are compared with case. As nothing matches, this lookup
  // has to go through all the containers, so the broken one is read and logged whatever order the
  // folder is listed in.
  EXPECT_EQ(get_uuid_folder_name_from("com.vendor.X", m.folders), std::nullopt);
  EXPECT_TRUE(log.contains("ERROR app::mac::services::application] - get_uuid_folder_name_from error: "));
  EXPECT_FALSE(log.contains("Array("));
  ApplicationFolders nowhere = m.folders;
  // A home without a Containers folder is the same as no match.
  nowhere.home = (m.dir.path() / "missing").string();
  EXPECT_EQ(get_uuid_folder_name_from("com.vendor.x", nowhere), std::nullopt);
}

TEST(Uninstaller, OnlyListedBundlePathsAreRemoved) {
  Machine m;
  const std::string victim = m.make_folder(m.dir.path() / "victim.app");
  m.make_folder(m.apps + "/Keep.app");
  kelvra_test::ScopedPath path(m.tools.bin());
  // Eleven values that don't name a bundle directly inside the applications folder: absent or
  // empty, another folder, the folder itself, paths that climb out with "..", an empty name before
  // ".app", a name without ".app", a relative path and a doubled slash.
  for (const std::optional<std::string>& bad :
       std::vector<std::optional<std::string>>{std::nullopt, "", victim, m.apps, m.apps + "/", m.apps + "/../victim.app",
                                               m.apps + "/Keep.app/../../victim.app", m.apps + "/.app", m.apps + "/x",
                                               "Applications/Keep.app", m.apps + "//Keep.app"}) {
    const ApplicationBOModel app{"Keep", "com.vendor.keep", bad, "Keep"};
    EXPECT_FALSE(UninstallService::run_uninstaller(app, m.folders)) << bad.value_or("null");
  }
  EXPECT_TRUE(fs::exists(victim + "/data"));
  EXPECT_TRUE(fs::exists(m.apps + "/Keep.app/data"));
  // Element 3 is the script line that tells the two scripts apart, so comparing it proves that the
  // removal script was not started for any of the values.
  for (const auto& call : m.tools.calls("osascript")) EXPECT_EQ(call[3], kQuitScript[3]) << "only quit requests";
  // A refused path doesn't hold back the process-ending step: pkill ran once for each of the
  // eleven values.
  EXPECT_EQ(m.tools.calls("pkill").size(), 11u);
}

TEST(Uninstaller, EmptyIdentifierEndsNoProcessesAndMissingOsascriptFails) {
  Machine m;
  m.make_folder(m.apps + "/NoId.app");
  {
    // The inner block limits this change of the search path, so that it is undone before PATH is
    // replaced as a whole further down.
    kelvra_test::ScopedPath path(m.tools.bin());
    const ApplicationBOModel app{"NoId", "", m.apps + "/NoId.app", "NoId"};
    EXPECT_TRUE(UninstallService::run_uninstaller(app, m.folders));
    EXPECT_EQ(m.tools.calls("pkill"), Calls{});
    ASSERT_EQ(m.tools.calls("osascript").size(), 2u);
    // The empty identifier is still passed as item 1, where the script's own test skips the quit
    // request; processes are then matched by the bundle path alone.
    EXPECT_EQ(m.tools.calls("osascript")[0], with(kQuitScript, {"", literal_pattern(m.apps + "/NoId.app/")}));
  }
  m.make_folder(m.apps + "/Other.app");
  // PATH is replaced here, not extended, by a folder that doesn't exist, so no osascript can be
  // found. The uninstall fails and the bundle stays.
  kelvra_test::ScopedEnv bare_path("PATH", (m.dir.path() / "empty-bin").string());
  const ApplicationBOModel app{"Other", "com.vendor.other", m.apps + "/Other.app", "Other"};
  EXPECT_FALSE(UninstallService::run_uninstaller(app, m.folders));
  EXPECT_TRUE(fs::exists(m.apps + "/Other.app/data"));
}

TEST(Uninstaller, CommandLogsAndAnswersAndRejectsRecordsWithoutNameOrId) {
  Machine m;
  kelvra_test::ScopedPath path(m.tools.bin());
  // The command takes no folders from its caller, so the home folder is steered through the
  // environment.
  kelvra_test::ScopedEnv home("HOME", m.home);
  kelvra_test::CommandHarness commands;
  LogCapture log;
  const auto reply = commands.call(
      "run_uninstaller", {{"app", {{"name", "Gone"}, {"id", "com.vendor.gone"}, {"path", nullptr}, {"busy", true}}}});
  ASSERT_TRUE(reply.ok());
  // An uninstall that achieved nothing is still a normal answer: code 200 with false as data. The
  // unknown field "busy" in the request did no harm.
  EXPECT_EQ(**reply, R"({"data":false,"code":200,"resultMessage":""})");
  const auto lines = log.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("INFO  app::invoke::commands] - run_uninstaller command: ApplicationBOModel {"), std::string::npos);
  EXPECT_TRUE(log.contains("INFO  app::bridge::application_bridge] - uninstall id: ApplicationBOModel {\n    name: \"Gone\",\n"
                           "    id: \"com.vendor.gone\",\n    path: None,\n    unlocalized_name: None,\n}, result: false"));
  const auto rejected = commands.call("run_uninstaller", {{"app", {{"name", "Gone"}}}});
  ASSERT_FALSE(rejected.ok());
  // Searching backwards from position 0 can only match at the start, so this tests the beginning
  // of the message and leaves its end open.
  EXPECT_EQ(rejected.error().rfind("invalid args `app` for command `run_uninstaller`: missing field `id`", 0), 0u);
}

TEST(Uninstaller, IdentifiersThatCannotNameOneApplicationEndNoProcesses) {
  Machine m;
  kelvra_test::ScopedPath path(m.tools.bin());
  kelvra_test::ScopedEnv home("HOME", m.home);
  kelvra_test::CommandHarness commands;
  // The lengths are given because a string built from the bare literal would end at the NUL: the
  // first would be empty and the second just "com". The others have no dot, or start with a dash
  // that a tool could take for an option.
  for (const std::string& id : {std::string("\0com.foo", 8), std::string("com\0.foo", 8), std::string("a"),
                                std::string("ab"), std::string("nodot"), std::string("-f.x")}) {
    const auto reply = commands.call("run_uninstaller", {{"app", {{"name", "Gone"}, {"id", id}, {"path", nullptr}}}});
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(**reply, R"({"data":false,"code":200,"resultMessage":""})");
    EXPECT_EQ(m.tools.calls("pkill"), Calls{}) << id;
    // With no usable identifier and no bundle path there is nothing to quit or remove, so
    // osascript isn't started at all.
    EXPECT_EQ(m.tools.calls("osascript"), Calls{}) << id;
  }
}
