/*
 * Finds and deletes what an application leaves behind in the Library folders of the user and the
 * system. The application's names, plus the container folder whose metadata matches its
 * identifier, are joined with fixed folder lists to make candidate paths. The whole list is built
 * and logged before the first removal. Callers get no result back, so failures show up only in the
 * log.
 */
#include "mac/services/application/app_caches.hpp"

#include <array>
#include <filesystem>

#include "general/log.hpp"
#include "general/utf8.hpp"
#include "mac/services/application/plist_value.hpp"
#include "record/record_dump.hpp"

namespace app::mac::services::application {

namespace fs = std::filesystem;

namespace {

// Entries start and end with a slash, so a root goes in front and a name behind without adding a
// separator.
constexpr std::array<std::string_view, 6> kLibraryFolders{
    "/Library/Application Support/", "/Library/Caches/",      "/Library/Containers/",
    "/Library/LaunchAgents/",        "/Library/Preferences/", "/Library/PreferencePanes/"};
constexpr std::array<std::string_view, 6> kSystemLibraryFolders{
    "/Library/Application Support/", "/Library/Extensions/",  "/Library/LaunchAgents/",
    "/Library/LaunchDaemons/",       "/Library/Preferences/", "/Library/PreferencePanes/"};
// Read from inside each container folder, because the folder's own name need not be the
// application's identifier.
constexpr std::string_view kContainerMetadata = ".com.apple.containermanagerd.metadata.plist";

// Guards the recursive delete. An empty name would make the candidate the Library folder itself
// and ".." its parent, a slash could lead to another folder, and a NUL would cut the path short in
// system calls.
bool is_single_component(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string os_error_text(const std::error_code& ec) {
  return ec.message() + " (os error " + std::to_string(ec.value()) + ")";
}

void remove_candidate(const std::string& candidate) {
  std::error_code ec;
  // status follows links, so a missing path, or a link whose target is gone, ends here without a
  // log line.
  const auto target = fs::status(candidate, ec);
  if (ec || !fs::exists(target)) return;
  // symlink_status looks at the entry itself: a link is removed and its target stays. A plain file
  // gets an error code made up here, so it is kept and reported by the same log line as a failed
  // removal.
  const auto itself = fs::symlink_status(candidate, ec);
  if (!ec) {
    if (fs::is_symlink(itself)) fs::remove(candidate, ec);
    else if (fs::is_directory(itself)) fs::remove_all(candidate, ec);
    else ec = std::make_error_code(std::errc::not_a_directory);
  }
  if (ec) log::error(kModule, "clear_app_caches error: " + os_error_text(ec) + ", path: " + candidate);
}

}  // namespace

std::optional<std::string> get_uuid_folder_name_from(const std::string& identifier, const ApplicationFolders& folders) {
  std::error_code ec;
  fs::directory_iterator it(folders.home + "/Library/Containers/", ec);
  // An error in opening or advancing the listing, such as a missing Containers folder, ends the
  // loop, and the result is nullopt.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // Separate from ec, so that one unreadable entry is skipped without ending the walk.
    std::error_code entry_ec;
    if (!fs::is_directory(it->path(), entry_ec)) continue;
    const fs::path metadata = it->path() / kContainerMetadata;
    if (!fs::exists(metadata, entry_ec)) continue;
    const auto bytes = read_file_bytes(metadata.string());
    auto value = bytes ? utils::read_any_plist(*bytes) : Result<utils::PlistNode, std::string>(Err{std::string("unreadable file")});
    if (!value) {
      log::error(kModule, "get_uuid_folder_name_from error: " + value.error());
      continue;
    }
    if (value->kind != utils::PlistNode::Kind::Dict) continue;
    const std::string folder_name = it->path().filename().string();
    if (dictionary_text(*value, "MCMMetadataIdentifier") == identifier) {
      // A match whose folder name is not valid UTF-8 is not returned; the search goes on with the
      // next folder.
      if (general::is_valid_utf8(folder_name)) return folder_name;
      continue;
    }
    log::info_dump(kModule, "get_uuid_folder_name_from not match: " + dump_plist_value(*value));
  }
  return std::nullopt;
}

std::vector<std::string> app_cache_candidates(const business_object::ApplicationBOModel& app,
                                              const ApplicationFolders& folders) {
  // Up to four names meet twelve folders, so there are at most 48 candidates, or 24 with only name
  // and id. Equal names give duplicate paths, which is harmless: once the first is removed, the
  // second is found missing.
  std::vector<std::string> names{app.name, app.id};
  if (app.unlocalized_name) names.push_back(*app.unlocalized_name);
  if (auto container = get_uuid_folder_name_from(app.id, folders)) names.push_back(*container);

  std::vector<std::string> library;
  for (auto folder : kLibraryFolders) library.push_back(folders.home + std::string(folder));
  for (auto folder : kSystemLibraryFolders) library.push_back(folders.system_root + std::string(folder));

  std::vector<std::string> candidates;
  // The folder is the outer loop, so all names are tried in one folder before the next.
  for (const auto& folder : library)
    for (const auto& name : names)
      if (is_single_component(name)) candidates.push_back(folder + name);
  return candidates;
}

void clear_app_caches(const business_object::ApplicationBOModel& app, const ApplicationFolders& folders) {
  // The list has to be complete before anything is deleted, since the container folder is found
  // through metadata that lies inside one of the candidates.
  const auto candidates = app_cache_candidates(app, folders);
  log::info_dump(kModule, "clear_app_caches paths: " + record::dump(candidates));
  for (const auto& candidate : candidates) remove_candidate(candidate);
}

}  // namespace app::mac::services::application
