/*
 * Checks that file operations given a page's relative path stay inside one base folder. Most tests
 * build the same tree of files and links, wrap its base in a PathScope, hand that to PageFiles,
 * and then look at the disk directly to see what really changed. Refused calls are checked twice
 * where it matters: the result must be a failure, and the files concerned must be as before. Size
 * limits and protected files come in through a separate rules argument.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shell/page_files.hpp"
#include "test_support.hpp"

using app::shell::PageFiles;
using app::shell::PathScope;
namespace fs = std::filesystem;

namespace {

// A base folder "resources" with neighbours outside it, and links that lead out of it, back into
// it, or to nothing. Each test builds its own, so one test's removals can't affect another.
struct Scoped {
  kelvra_test::TempDir tmp;
  fs::path base;
  Scoped() {
    base = tmp.path() / "resources";
    fs::create_directories(base / "inside" / "deep");
    tmp.write("outside/secret.txt", "secret");
    tmp.write("resources/inside/a.txt", "a");
    fs::create_symlink(tmp.path() / "outside", base / "link-out");
    fs::create_symlink(tmp.path() / "outside" / "secret.txt", base / "file-link-out");
    fs::create_symlink(base / "inside", base / "link-in");
    // A relative link target counts from the folder that holds the link, so this leads to the
    // neighbour "resources-evil". That name begins with the base's own name, so comparing paths as
    // plain text prefixes would wrongly accept it.
    fs::create_symlink("../resources-evil", base / "relative-out");
    fs::create_directories(tmp.path() / "resources-evil");
    // The target doesn't exist, but its folder does: a write that followed this link would create
    // planted.txt outside the base.
    fs::create_symlink(tmp.path() / "outside" / "planted.txt", base / "dangling-out");
  }
};

}  // namespace

TEST(PathScope, RefusesEveryWayOut) {
  Scoped s;
  const PathScope scope(s.base);
  // Allowed paths need not exist yet, as "inside/new/file.txt" and "log/output.log" show. The base
  // itself is refused, whether written "." or "inside/..", and a link is judged by where it leads:
  // "link-in" passes, "link-out" does not.
  struct Case {
    const char* path;
    bool allowed;
  } cases[] = {
      {"inside/a.txt", true},
      {"inside/new/file.txt", true},
      {"inside/./a.txt", true},
      {"link-in/a.txt", true},
      {"log/output.log", true},
      {"", false},
      {"/etc/passwd", false},
      {"~/x", false},
      {"..", false},
      {"../outside/secret.txt", false},
      {"inside/../../outside/secret.txt", false},
      {"inside/..", false},
      {"link-out/secret.txt", false},
      {"link-out", false},
      {"file-link-out", false},
      {"relative-out/x", false},
      {".", false},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<bool>(scope.resolve(c.path)), c.allowed) << c.path;
  // The explicit length keeps the zero byte and the text after it in the string; built from the
  // bare literal it would end at "inside/a.txt", which is allowed.
  EXPECT_FALSE(scope.resolve(std::string("inside/a.txt\0/../../x", 22)));
}

TEST(PageFiles, ReadsWritesAndRemovesOnlyInside) {
  Scoped s;
  const PageFiles files{PathScope(s.base)};
  // The length is given because the data starts with a zero byte. The last argument of write asks
  // for an owner-only file, mode 0600.
  ASSERT_TRUE(files.write("inside/bytes.bin", std::string("\0\1\xff", 3), false));
  EXPECT_EQ(*files.read("inside/bytes.bin"), std::string("\0\1\xff", 3));
  // The star reads the answer inside the result. Testing the result itself would only tell whether
  // the lookup worked, not whether the file is there.
  EXPECT_TRUE(*files.exists("inside/bytes.bin"));
  EXPECT_FALSE(*files.exists("inside/none"));

  ASSERT_TRUE(files.write("inside/token.txt", "t", true));
  struct stat st {};
  ::stat((s.base / "inside/token.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Rewriting an existing file owner-only tightens its mode too.
  ::chmod((s.base / "inside/a.txt").c_str(), 0644);
  ASSERT_TRUE(files.write("inside/a.txt", "b", true));
  ::stat((s.base / "inside/a.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EXPECT_FALSE(files.write("link-out/secret.txt", "overwritten", false));
  EXPECT_FALSE(files.write("file-link-out", "overwritten", false));
  // Checked together with the next line: the write must fail and also leave no file at the link's
  // target.
  EXPECT_FALSE(files.write("dangling-out", "planted", false));
  EXPECT_FALSE(fs::exists(s.tmp.path() / "outside/planted.txt"));
  EXPECT_EQ(kelvra_test::read_file(s.tmp.path() / "outside/secret.txt"), "secret");
  EXPECT_FALSE(files.read("../outside/secret.txt"));
  EXPECT_FALSE(files.read("inside"));  // a folder is not a file

  // The second argument allows missing parents to be made: "x" doesn't exist yet, so without it
  // "x/y" fails.
  EXPECT_FALSE(files.mkdir("x/y", false));
  ASSERT_TRUE(files.mkdir("x/y", true));
  EXPECT_TRUE(files.mkdir("x/y", true));  // already there
  ASSERT_TRUE(files.write("x/y/z.txt", "z", false));
  EXPECT_FALSE(files.remove("x", false));  // not empty
  EXPECT_TRUE(files.remove("x", true));
  EXPECT_FALSE(fs::exists(s.base / "x"));
  // Removing something that is missing is a failure, even with the recursive flag.
  EXPECT_FALSE(files.remove("x", true));  // nothing there any more

  // Removing a link that leads out is refused; what it leads to stays.
  EXPECT_FALSE(files.remove("link-out", true));
  EXPECT_TRUE(fs::exists(s.tmp.path() / "outside/secret.txt"));
}

TEST(PageFiles, UserDataFolderIsNamedAfterTheBundle) {
  // Set before the call, because the data folder is built from this variable. Only paths are
  // compared, so /data/home need not exist.
  kelvra_test::ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
  EXPECT_EQ(app::shell::user_data_dir(), fs::path("/data/home/com.vorn.inspection.laptop"));
}

TEST(PageFiles, RemovingALinkRemovesTheLinkNotWhatItLeadsTo) {
  Scoped s;
  const PageFiles files{PathScope(s.base)};
  fs::create_symlink(s.base / "inside", s.base / "link-in-2");
  // One link is removed with the recursive flag and one without, since neither may reach into the
  // folder behind it.
  ASSERT_TRUE(files.remove("link-in", true));
  ASSERT_TRUE(files.remove("link-in-2", false));
  // symlink_status looks at the link itself, so a link left behind would be seen whatever became
  // of its target.
  for (const char* link : {"link-in", "link-in-2"}) EXPECT_FALSE(fs::exists(fs::symlink_status(s.base / link))) << link;
  EXPECT_EQ(kelvra_test::read_file(s.base / "inside/a.txt"), "a");
  // An entry reached through a link in its folder is removed where it really is.
  fs::create_symlink(s.base / "inside", s.base / "link-in");
  // Only the folder part of the path is followed: "link-in" leads to "inside", so "inside/deep"
  // goes while the link stays.
  ASSERT_TRUE(files.remove("link-in/deep/", true));
  EXPECT_FALSE(fs::exists(s.base / "inside/deep"));
  EXPECT_TRUE(fs::exists(fs::symlink_status(s.base / "link-in")));
}

// Hostile sizes: a read of a file past the limit, a whole write, appends and an offset write
// that would take a file past it. Each is refused and leaves the file as it was.
TEST(PageFiles, ReadsAndWritesStayWithinTheSizeLimit) {
  Scoped s;
  // The limit is 1000 bytes, and the empty list protects no file.
  const PageFiles files(PathScope(s.base), app::shell::PageFileRules{1000, {}});
  // One byte over the limit, while full.bin is exactly at it, so the two reads pin down the
  // boundary.
  s.tmp.write("resources/big.bin", std::string(1001, 'b'));
  s.tmp.write("resources/full.bin", std::string(1000, 'f'));
  const std::string byte(1, 'x');
  struct Case {
    const char* what;
    app::Result<app::Unit, std::string> outcome;
  };
  const auto read_big = files.read("big.bin");
  ASSERT_FALSE(read_big);
  EXPECT_NE(read_big.error().find("more than the limit of 1000"), std::string::npos) << read_big.error();
  EXPECT_EQ(*files.read("full.bin"), std::string(1000, 'f'));
  // The writes run while this array is built. The append would give 1000 + 1 and the offset write
  // 999 + 2, both 1001 bytes, one too many.
  const Case writes[] = {
      {"replace", files.write("new.bin", std::string(1001, 'n'), false)},
      {"append", files.write("full.bin", byte, false, app::shell::WritePlace::append())},
      {"offset", files.write("full.bin", "xy", false, app::shell::WritePlace::at(999))},
  };
  for (const auto& c : writes) {
    ASSERT_FALSE(c.outcome) << c.what;
    EXPECT_NE(c.outcome.error().find("more than the limit of 1000"), std::string::npos) << c.what << ": " << c.outcome.error();
  }
  EXPECT_FALSE(fs::exists(s.base / "new.bin"));
  EXPECT_EQ(*files.read("full.bin"), std::string(1000, 'f'));
  // 999 + 1 = 1000: it replaces the last byte and the size stays at the limit.
  EXPECT_TRUE(files.write("full.bin", "y", false, app::shell::WritePlace::at(999)));  // within the limit
  EXPECT_TRUE(files.write("new.bin", std::string(1000, 'n'), false));
}

// The open log file: a page may not remove it, its folder or write over it; other files of the
// folder stay free.
TEST(PageFiles, TheOpenLogFileAndItsFolderAreKept) {
  Scoped s;
  s.tmp.write("resources/log/output.log", "[line]\n");
  s.tmp.write("resources/log/old.txt", "old");
  // The second rule names the file to keep. Its folder is covered as well, since removing that
  // recursively would take the file with it.
  const PageFiles files(PathScope(s.base), app::shell::PageFileRules{1000, {s.base / "log" / "output.log"}});
  // Different spellings of the same two places, so the protection can't rest on comparing the text
  // of the path.
  for (const char* path : {"log", "log/", "./log", "log/output.log", "log/./output.log"}) {
    const auto removed = files.remove(path, true);
    ASSERT_FALSE(removed) << path;
    EXPECT_NE(removed.error().find("open log file"), std::string::npos) << path << ": " << removed.error();
  }
  EXPECT_FALSE(files.write("log/output.log", "[2099-01-01T00:00:00.000000 ERROR x] - FORGED\n", false));
  EXPECT_FALSE(files.write("log/output.log", "FORGED\n", false, app::shell::WritePlace::append()));
  EXPECT_FALSE(files.rename("log/output.log", "log/moved.log"));
  // Reading stays allowed, and shows that the refused writes and the rename changed nothing.
  EXPECT_EQ(*files.read("log/output.log"), "[line]\n");
  EXPECT_TRUE(files.remove("log/old.txt", false));
}

TEST(PageFiles, RenamesARegularFileInsideWithoutReplacingAnything) {
  Scoped s;
  const PageFiles files{PathScope(s.base)};
  ASSERT_TRUE(files.write("inside/rec.wav", "wav", false));
  ASSERT_TRUE(files.rename("inside/rec.wav", "inside/microphone-2.wav"));
  EXPECT_FALSE(fs::exists(s.base / "inside/rec.wav"));
  EXPECT_EQ(kelvra_test::read_file(s.base / "inside/microphone-2.wav"), "wav");
  // Each refusal must also give its reason, so a case can't pass because of some unrelated
  // failure. "link-in" stays within the base and is refused for not being a regular file, whereas
  // "file-link-out" is refused for leaving it.
  struct Case {
    const char* from;
    const char* to;
    const char* why;
  } refused[] = {
      {"inside/microphone-2.wav", "inside/a.txt", "File exists"},  // the name is taken
      {"inside/missing.wav", "inside/b.wav", "No such file"},
      {"inside/deep", "inside/deep-2", "not a regular file"},
      {"file-link-out", "inside/stolen.txt", "leaves the allowed folder"},
      {"link-in", "inside/link-2", "not a regular file"},
      {"inside/microphone-2.wav", "../outside/out.wav", ""},
      {"inside/microphone-2.wav", "link-out/out.wav", ""},
      {"../outside/secret.txt", "inside/secret.txt", ""},
  };
  for (const auto& c : refused) {
    const auto renamed = files.rename(c.from, c.to);
    ASSERT_FALSE(renamed) << c.from << " -> " << c.to;
    EXPECT_NE(renamed.error().find(c.why), std::string::npos) << renamed.error();
  }
  // After all refusals, the taken name, the source and the outside file must still hold their own
  // contents.
  EXPECT_EQ(kelvra_test::read_file(s.base / "inside/a.txt"), "a");
  EXPECT_EQ(kelvra_test::read_file(s.base / "inside/microphone-2.wav"), "wav");
  EXPECT_EQ(kelvra_test::read_file(s.tmp.path() / "outside/secret.txt"), "secret");
  EXPECT_FALSE(fs::exists(s.tmp.path() / "outside/out.wav"));
}
