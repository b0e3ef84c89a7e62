// The inspection journal: its file names, its frame, the atomic write, the order of saves,
// journals set aside, and the two commands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_call.hpp"
#include "general/atomic_file.hpp"
#include "mac/services/journal/inspection_journal_service.hpp"
#include "mac/services/journal/journal_document.hpp"
#include "test_support.hpp"

namespace {

using namespace app::mac::services::journal;
using kelvra_test::LogCapture;
using kelvra_test::TempDir;
namespace fs = std::filesystem;

// These characters pass unencoded into a file name, so the tests below can build the journal's
// name as the serial plus ".json" without calling the encoder.
constexpr const char* kSerial = "C02ZV4K7MD6T";

// Builds {"results":{"LaptopKeyboard":{"result":...,"inspectionDt":1}}}. Just the result varies,
// so comparing a loaded session with session_with("1") or session_with("2") tells which save it
// came from.
nlohmann::ordered_json session_with(const std::string& result) {
  return nlohmann::ordered_json{{"results", {{"LaptopKeyboard", {{"result", result}, {"inspectionDt", 1}}}}}};
}

// Goes through the real encoder, so the text follows the format as it changes. The serial and
// version are parameters so that a case can spoil exactly one of them; the fixed revision 3 and
// save time are what the decoding test expects back.
std::string valid_text(const std::string& serial = kSerial, std::int64_t version = kJournalFormatVersion) {
  JournalDocument document;
  document.version = version;
  document.serial_number = serial;
  document.revision = 3;
  document.saved_at = 1700000000000;
  document.session = session_with("1");
  return encode_journal(document);
}

// A missing folder counts as an empty one. The names are sorted because directory iteration has no
// defined order, and the tests compare whole lists.
std::vector<std::string> files_in(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Letters, digits, "-" and "_" stay as they are; the other characters tried here become %XX.
// Encoding the dot and the slash is what keeps "../etc/passwd" a single name inside the journal
// folder rather than a path out of it.
TEST(InspectionJournalFile, NamesKeepSafeCharactersAndEncodeTheRest) {
  struct Case {
    std::string serial;
    std::optional<std::string> name;
  };
  // A character outside ASCII is encoded byte by byte in UTF-8, so one character gives three %XX
  // groups. The length limit counts the bytes of the serial before encoding: exactly
  // kMaxSerialBytes is accepted, one more gives no name, and so does an empty serial.
  const std::vector<Case> cases = {
      {kSerial, "C02ZV4K7MD6T.json"},
      {"ab-_9", "ab-_9.json"},
      {"../etc/passwd", "%2E%2E%2Fetc%2Fpasswd.json"},
      {"To be filled by O.E.M.", "To%20be%20filled%20by%20O%2EE%2EM%2E.json"},
      {"序", "%E5%BA%8F.json"},
      {"", std::nullopt},
      {std::string(kMaxSerialBytes, 'A'), std::string(kMaxSerialBytes, 'A') + ".json"},
      {std::string(kMaxSerialBytes + 1, 'A'), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(journal_file_name(c.serial), c.name) << c.serial;
}

// Damaged text, a foreign version and a foreign serial have separate reasons, because the store
// later writes the reason to its log. A wrong type in a single field makes the whole journal
// unreadable; no part of it is kept.
TEST(InspectionJournalFile, DecodesOnlyThisMachinesJournalOfThisVersion) {
  const auto good = valid_text();
  struct Case {
    std::string name;
    std::string text;
    std::string reason;  // empty: readable
  };
  // A journal without a version counts as one of another version, not as unreadable, although its
  // other fields are fine. The hand-written texts carry version 1 where the version is not the
  // point, so that the session or revision is what fails.
  const std::vector<Case> cases = {
      {"valid", good, ""},
      {"truncated", good.substr(0, good.size() / 2), "unreadable"},
      {"garbage", "\x01\x02 not a journal at all", "unreadable"},
      {"empty", "", "unreadable"},
      {"a list", "[1,2,3]", "unreadable"},
      {"another version", valid_text(kSerial, 2), "another format version"},
      {"no version", R"({"serialNumber":"C02ZV4K7MD6T","revision":1,"savedAt":1,"session":{}})", "another format version"},
      {"another machine", valid_text("FVFDQ2ZJQ6L4"), "another machine"},
      {"session not an object", R"({"version":1,"serialNumber":"C02ZV4K7MD6T","revision":1,"savedAt":1,"session":[]})",
       "unreadable"},
      {"revision not a number", R"({"version":1,"serialNumber":"C02ZV4K7MD6T","revision":"1","savedAt":1,"session":{}})",
       "unreadable"},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_journal(c.text, kSerial);
    if (c.reason.empty()) {
      ASSERT_TRUE(decoded) << c.name << ": " << decoded.error();
      EXPECT_EQ(decoded->revision, 3);
      EXPECT_EQ(decoded->saved_at, 1700000000000);
      EXPECT_EQ(decoded->session, session_with("1"));
    } else {
      ASSERT_FALSE(decoded) << c.name;
      EXPECT_EQ(decoded.error(), c.reason) << c.name;
    }
  }
}

// The second text is shorter on purpose: writing over the first in place without truncating would
// leave its tail behind "second". The parent folders do not exist beforehand, so the first write
// also has to create them.
TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto file = dir.path() / "deep" / "folder" / "doc.json";
  ASSERT_TRUE(app::general::write_file_atomically(file, "first, the longer text"));
  ASSERT_TRUE(app::general::write_file_atomically(file, "second"));
  EXPECT_EQ(kelvra_test::read_file(file), "second");
  EXPECT_FALSE(fs::exists(app::general::atomic_temp_path(file)));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group and others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A regular file stands where the parent folder should be, so creating the folder fails whatever
// the permissions are, even for a privileged user.
TEST(AtomicFile, AFolderThatCannotBeMadeIsAnIoError) {
  TempDir dir;
  dir.write("blocked", "a file where the folder should be");
  const auto written = app::general::write_file_atomically(dir.path() / "blocked" / "doc.json", "x");
  ASSERT_FALSE(written);
  EXPECT_TRUE(std::holds_alternative<app::general::IoError>(written.error().kind()));
}

// The temporary file has a fixed name derived from the journal's, which is why a leftover can be
// planted here and why a later save clears it away by using the same name.
TEST(InspectionJournalStore, ATornTemporaryFileIsIgnored) {
  TempDir dir;
  InspectionJournalStore store(dir.path());
  const auto file = *store.file_of(kSerial);
  // A crash in the middle of a save leaves half a temporary file beside the last journal.
  ASSERT_TRUE(store.save(kSerial, 1, session_with("1"), 1000));
  // Twenty bytes of a real journal: a plausible beginning that cannot be parsed, so loading it by
  // mistake would not go unnoticed.
  const auto torn = valid_text().substr(0, 20);
  dir.write(app::general::atomic_temp_path(file).filename().string(), torn);
  auto loaded = store.load(kSerial);
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(*loaded);
  EXPECT_EQ((*loaded)->session, session_with("1"));
  // Without any journal the torn file is not read either, nor set aside.
  fs::remove(file);
  loaded = store.load(kSerial);
  // Two levels are checked: the outer result says that the load did not fail, the inner optional
  // says whether there was a journal. No journal is a normal answer, not an error.
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(*loaded);
  EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{std::string(kSerial) + ".json.tmp"});
  // The next save writes over it.
  ASSERT_TRUE(store.save(kSerial, 1, session_with("2"), 2000));
  EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{std::string(kSerial) + ".json"});
}

// save answers true when it wrote and false when it skipped a stale revision; a skip is not an
// error. The revision decides, and an equal one is stale too: after revision 2, both 1 and a
// second 2 are turned away and the file keeps the first content.
TEST(InspectionJournalStore, AnOlderSaveNeverReplacesALaterOne) {
  TempDir dir;
  InspectionJournalStore store(dir.path());
  EXPECT_EQ(store.save(kSerial, 2, session_with("2"), 2000).value(), true);
  EXPECT_EQ(store.save(kSerial, 1, session_with("1"), 1000).value(), false);
  EXPECT_EQ(store.save(kSerial, 2, session_with("1"), 1000).value(), false);
  auto loaded = store.load(kSerial);
  ASSERT_TRUE(loaded && *loaded);
  EXPECT_EQ((*loaded)->revision, 2);
  EXPECT_EQ((*loaded)->saved_at, 2000);
  EXPECT_EQ((*loaded)->session, session_with("2"));
  // A load starts a new page's saves: its first revision is written.
  EXPECT_EQ(store.save(kSerial, 1, session_with("1"), 3000).value(), true);
  EXPECT_EQ(store.load(kSerial).value()->session, session_with("1"));
}

// A journal that cannot be used is renamed, not deleted, and the load then reports no journal
// rather than an error. The caller can start afresh while the old content stays on disk.
TEST(InspectionJournalStore, AJournalThatCannotServeIsSetAsideWithItsReason) {
  const auto good = valid_text();
  struct Case {
    std::string name;
    std::string text;
    std::string reason;
  };
  // The oversized text is one byte over the limit and consists of spaces, which would not parse
  // either. The expected reason "too large" shows that the size is judged before the content.
  const std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() - 7), "unreadable"},
      {"garbage", "garbage \xff\xfe", "unreadable"},
      {"another version", valid_text(kSerial, 7), "another format version"},
      {"another machine", valid_text("C02JK0QBDTY3"), "another machine"},
      {"too large", std::string(kMaxJournalFileBytes + 1, ' '), "too large"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    InspectionJournalStore store(dir.path());
    dir.write(std::string(kSerial) + ".json", c.text);
    LogCapture log;
    const auto loaded = store.load(kSerial);
    ASSERT_TRUE(loaded) << c.name;
    EXPECT_FALSE(*loaded) << c.name;
    const auto names = files_in(dir.path());
    ASSERT_EQ(names.size(), 1u) << c.name;
    // Only the beginning and end of the new name are fixed; the part between them is left open
    // here. The full name is then taken from the folder and looked for in the log line.
    EXPECT_TRUE(names[0].starts_with(std::string(kSerial) + ".json.") && names[0].ends_with(".set-aside")) << names[0];
    // The content must survive byte for byte, including bytes that are not valid UTF-8.
    EXPECT_EQ(kelvra_test::read_file(dir.path() / names[0]), c.text) << c.name;
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find("WARN  app::mac::services::journal] - inspection journal "), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("set aside as " + names[0] + ": " + c.reason)) << lines[0];
    // Set aside, it is never read again: the next load finds nothing and logs nothing.
    LogCapture again;
    EXPECT_FALSE(store.load(kSerial).value());
    EXPECT_EQ(again.text(), "");
  }
}

// A serial that gives no file name is an error for both save and load, unlike a missing journal,
// which is an empty answer.
TEST(InspectionJournalStore, BadSerialsAndOversizedSessionsAreRefused) {
  TempDir dir;
  InspectionJournalStore store(dir.path());
  EXPECT_FALSE(store.save("", 1, session_with("1"), 1));
  EXPECT_FALSE(store.load(std::string(kMaxSerialBytes + 1, 'A')));
  // The note alone fills the limit, so the keys, quotes and other journal fields around it push
  // the encoded text over.
  nlohmann::ordered_json big = {{"note", std::string(kMaxJournalFileBytes, 'x')}};
  EXPECT_FALSE(store.save(kSerial, 1, big, 1));
  EXPECT_FALSE(store.save(kSerial, 1, nlohmann::ordered_json::array(), 1));
  // The refusals come before anything reaches the disk: neither a journal nor a temporary file is
  // left.
  EXPECT_TRUE(files_in(dir.path()).empty());
}

// The environment variable is set before the harness is built and points the resource folder at
// the temporary one; journals then land in its "journal" subfolder. Loading before the first save
// answers code 200 with null data.
TEST(InspectionJournalCommands, SaveAndLoadThroughTheDispatcher) {
  TempDir dir;
  kelvra_test::ScopedEnv resources("KELVRA_RESOURCE_DIR", dir.path().string());
  kelvra_test::CommandHarness h;
  EXPECT_EQ(h.reply("load_inspection_journal", {{"serialNumber", kSerial}}), R"({"data":null,"code":200,"resultMessage":""})");
  const nlohmann::json session = {{"reportNo", "R1"}};
  EXPECT_EQ(h.reply("save_inspection_journal", {{"serialNumber", kSerial}, {"revision", 4}, {"session", session}}),
            R"({"data":true,"code":200,"resultMessage":""})");
  const auto loaded = nlohmann::json::parse(h.reply("load_inspection_journal", {{"serialNumber", kSerial}}));
  EXPECT_EQ(loaded["code"], 200);
  EXPECT_EQ(loaded["data"]["version"], 1);
  EXPECT_EQ(loaded["data"]["serialNumber"], kSerial);
  EXPECT_EQ(loaded["data"]["revision"], 4);
  EXPECT_EQ(loaded["data"]["session"], session);
  EXPECT_TRUE(fs::exists(dir.path() / "journal" / (std::string(kSerial) + ".json")));
  // A session that is not an object is refused by the store; a missing one by the dispatcher.
  EXPECT_EQ(h.reply("save_inspection_journal", {{"serialNumber", kSerial}, {"revision", 5}}).rfind("rejected: invalid args `session`", 0), 0u);
}

// The page gets code 500 for each failed save, but repeated failures add just one line to the log.
// A success ends the silence, so the next failure is written again.
TEST(InspectionJournalCommands, AFailingSaveIsLoggedOnceUntilASaveSucceeds) {
  TempDir dir;
  kelvra_test::ScopedEnv resources("KELVRA_RESOURCE_DIR", dir.path().string());
  const auto blocker = dir.write("journal", "a file where the journal folder should be");
  kelvra_test::CommandHarness h;
  LogCapture log;
  // The revision rises with each call so that a save cannot be skipped as stale; an empty object
  // is a valid session.
  const auto save = [&](int revision) {
    return nlohmann::json::parse(h.reply("save_inspection_journal", {{"serialNumber", kSerial}, {"revision", revision}, {"session", nlohmann::json::object()}}));
  };
  for (int revision = 1; revision <= 3; ++revision) {
    const auto reply = save(revision);
    EXPECT_EQ(reply["code"], 500);
    EXPECT_EQ(reply["resultMessage"].get<std::string>().rfind("save_inspection_journal: IO error: create folder ", 0), 0u);
  }
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u) << log.text();
  EXPECT_NE(lines[0].find("ERROR app::general::res_error] - save_inspection_journal: IO error: "), std::string::npos);
  // The folder comes back: the save succeeds, and a later failure is logged again.
  fs::remove(blocker);
  EXPECT_EQ(save(4)["code"], 200);
  // The successful save created a real folder, which has to go before a file can block its place
  // again.
  fs::remove_all(dir.path() / "journal");
  dir.write("journal", "blocked again");
  EXPECT_EQ(save(5)["code"], 500);
  lines = log.lines();
  // The capture still holds the first error, so the total is three: that error, the success of
  // revision 4 and the new failure of revision 5.
  ASSERT_EQ(lines.size(), 3u) << log.text();
  EXPECT_NE(lines[1].find("save_inspection_journal: response success"), std::string::npos);
  EXPECT_NE(lines[2].find("ERROR app::general::res_error] - save_inspection_journal: IO error: "), std::string::npos);
}

}  // namespace
