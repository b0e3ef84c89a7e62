/*
 * Keeps one journal file per serial number and guards it against saves that arrive out of order. A
 * save is checked and encoded first, then compared with the last revision, written and recorded
 * under one mutex; a load takes the same mutex, forgets that revision and decodes the file. Files
 * that fail the size check or the decoding are renamed out of the way and reported as no journal,
 * while real read errors go back to the caller. The failure flag is separate from all this and
 * needs no lock.
 */
#include "mac/services/journal/inspection_journal_service.hpp"

#include <chrono>
#include <memory>
#include <system_error>

#include "general/atomic_file.hpp"
#include "general/file_bytes.hpp"
#include "general/log.hpp"
#include "general/resource_dir.hpp"

namespace app::mac::services::journal {
namespace {

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

general::VornError bad_serial() {
  return general::VornError::custom("the serial number must have 1 to " + std::to_string(kMaxSerialBytes) + " bytes");
}

}  // namespace

InspectionJournalStore::InspectionJournalStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The returned reference stays valid for the life of the process, because entries are never
// removed from the map. A store holds a mutex and an atomic and so cannot be moved, hence the
// pointer.
InspectionJournalStore& InspectionJournalStore::station() {
  // One store per folder, so that the order of saves holds for each folder the station
  // has been pointed at (tests point it at several).
  static std::mutex stores_mutex;
  static std::map<std::filesystem::path, std::unique_ptr<InspectionJournalStore>> stores;
  // Without a resource folder the journals go under the current working directory. The folder is
  // looked up on each call, so a changed resource folder selects another store.
  const auto folder = general::resource_dir().value_or(std::filesystem::path(".")) / "journal";
  std::lock_guard lock(stores_mutex);
  auto& store = stores[folder];
  if (!store) store = std::make_unique<InspectionJournalStore>(folder);
  return *store;
}

std::optional<std::filesystem::path> InspectionJournalStore::file_of(std::string_view serial_number) const {
  const auto name = journal_file_name(serial_number);
  if (!name) return std::nullopt;
  return folder_ / *name;
}

general::VResult<bool> InspectionJournalStore::save(std::string_view serial_number, std::int64_t revision,
                                                    const nlohmann::ordered_json& session, std::int64_t saved_at) {
  const auto file = file_of(serial_number);
  if (!file) return Err{bad_serial()};
  if (!session.is_object()) return Err{general::VornError::custom("the session must be a JSON object")};
  JournalDocument document;
  document.serial_number = std::string(serial_number);
  document.revision = revision;
  document.saved_at = saved_at;
  document.session = session;
  const auto text = encode_journal(document);
  // Checked on the encoded text, frame and escapes included, with the bound that load applies to
  // the file: a journal accepted here is not set aside for its size later.
  if (text.size() > kMaxJournalFileBytes)
    return Err{general::VornError::custom("the session has more than " + std::to_string(kMaxSessionBytes) + " bytes")};

  // Held from the revision check to the recording of the new revision. If it were released in
  // between, two saves could both pass the check and the older one could be written last.
  std::lock_guard lock(mutex_);
  const auto last = last_revision_.find(serial_number);
  // With 7 as the last revision, 6 and a repeated 7 are dropped and 8 is written. A serial with no
  // entry accepts any revision.
  if (last != last_revision_.end() && revision <= last->second) return false;
  auto written = general::write_file_atomically(*file, text);
  if (!written) return Err{std::move(written).error()};
  // Recorded only after the write succeeded, so a failed save can be tried again with the same
  // revision.
  last_revision_.insert_or_assign(std::string(serial_number), revision);
  return true;
}

bool InspectionJournalStore::note_save_outcome(bool succeeded) {
  if (succeeded) {
    failing_.store(false);
    return false;
  }
  // exchange sets the flag and returns its old value in one step, so of several saves failing at
  // once only one gets true.
  return !failing_.exchange(true);
}

general::VResult<std::optional<JournalDocument>> InspectionJournalStore::load(std::string_view serial_number) {
  const auto file = file_of(serial_number);
  if (!file) return Err{bad_serial()};
  std::lock_guard lock(mutex_);
  // Comes before the file is touched, so the order restarts even when the read fails. The revision
  // found in the file is not put back: after loading revision 40, a save with revision 1 is
  // accepted.
  last_revision_.erase(std::string(serial_number));

  std::error_code ec;
  const auto size = std::filesystem::file_size(*file, ec);
  if (ec) {
    // A missing file is the normal state of a machine not yet inspected, not an error.
    if (ec == std::errc::no_such_file_or_directory) return std::optional<JournalDocument>{};
    return Err{general::VornError::io("read " + file->string() + ": " + ec.message())};
  }
  // The size is tested before reading, so an oversized file is never pulled into memory.
  if (size > kMaxJournalFileBytes) {
    set_aside(*file, "too large");
    return std::optional<JournalDocument>{};
  }
  const auto text = general::read_file_bytes(*file);
  if (!text) return Err{general::VornError::io("read " + file->string() + ": cannot be opened or read")};
  auto document = decode_journal(*text, serial_number);
  if (!document) {
    set_aside(*file, document.error());
    return std::optional<JournalDocument>{};
  }
  return std::optional<JournalDocument>(std::move(document).value());
}

// Called by load with mutex_ held, so it must not lock again. X.json becomes
// X.json.<milliseconds>.set-aside, a name file_of cannot produce. A failed rename is only logged,
// and load still reports no journal.
void InspectionJournalStore::set_aside(const std::filesystem::path& file, std::string_view reason) {
  auto aside = file;
  aside += "." + std::to_string(now_ms()) + ".set-aside";
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    log::error(kModule, "inspection journal " + file.string() + " (" + std::string(reason) +
                            ") could not be set aside: " + ec.message());
    return;
  }
  log::warn(kModule, "inspection journal " + file.string() + " set aside as " + aside.filename().string() + ": " +
                         std::string(reason));
}

}  // namespace app::mac::services::journal
