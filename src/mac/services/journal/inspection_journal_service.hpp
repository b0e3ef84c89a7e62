#pragma once
// The inspection journals under the resource folder (`journal/`), one file per machine.
// Saves are written atomically and one at a time; a save older than the last one written
// for the machine is dropped, so saves that overtake each other on the worker threads
// never put an older session back. A journal that cannot serve this machine (unreadable,
// another format version, another machine, too large) is set aside under a new name and
// logged with the reason, never read again.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "general/error.hpp"
#include "mac/services/journal/journal_document.hpp"

namespace app::mac::services::journal {

inline constexpr std::string_view kModule = "app::mac::services::journal";

class InspectionJournalStore {
 public:
  explicit InspectionJournalStore(std::filesystem::path folder);

  // The station's store: `journal/` under the resource folder.
  static InspectionJournalStore& station();

  // Writes the session as the machine's journal. False when a later revision was already
  // written (nothing written). CustomError for a bad serial or an over-long session,
  // IoError when the file cannot be written.
  general::VResult<bool> save(std::string_view serial_number, std::int64_t revision,
                              const nlohmann::ordered_json& session, std::int64_t saved_at);

  // The machine's journal, nothing when there is none (or it was set aside). A read starts
  // a new page's saves: the revision order begins again.
  general::VResult<std::optional<JournalDocument>> load(std::string_view serial_number);

  // Notes how a save ended; true when it is the first failure since the last success
  // (the one a caller logs, so that a folder that cannot be written costs one log line).
  bool note_save_outcome(bool succeeded);

  // Where the machine's journal lies (nothing for a bad serial).
  std::optional<std::filesystem::path> file_of(std::string_view serial_number) const;

 private:
  void set_aside(const std::filesystem::path& file, std::string_view reason);

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::string, std::int64_t, std::less<>> last_revision_;
  std::atomic<bool> failing_{false};
};

}  // namespace app::mac::services::journal
