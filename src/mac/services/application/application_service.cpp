/*
 * Turns the entries of the scanned folders into application records and drops those that belong to
 * the system. get_applications hands each directory entry to bundle_record, which yields nothing
 * for anything but a ".app" name in valid UTF-8, and then keeps the record unless
 * is_excluded_application matches it. Names come from the localisation files and identifiers from
 * the information file, so one scan reads several files per bundle. The result follows the order
 * of the folders and, within one, that of the directory iterator, without sorting.
 */
#include "mac/services/application/application_service.hpp"

#include <array>

#include "general/utf8.hpp"
#include "mac/services/application/bundle_identifier.hpp"
#include "mac/services/application/localized_name.hpp"

namespace app::mac::services::application {

namespace fs = std::filesystem;
using business_object::ApplicationBOModel;

namespace {

constexpr std::array<std::string_view, 3> kExcludedPathPrefixes{"/System/Applications", "/System/Library/CoreServices",
                                                                "/Applications/Utilities"};
constexpr std::string_view kExcludedIdentifierPrefix = "com.apple.";
// Tried in this order, and the first localisation that yields a name ends the search.
constexpr std::array<std::string_view, 2> kLocalisations{"zh-Hans", "zh_CN"};

// The record of one folder entry, or nothing when the entry is not an application bundle.
std::optional<ApplicationBOModel> bundle_record(const std::string& folder, const fs::path& entry) {
  const std::string extension = entry.extension().string();
  if (extension != ".app") return std::nullopt;
  const std::string stem = entry.stem().string();
  if (!general::is_valid_utf8(stem)) return std::nullopt;
  // Built from the folder's own text, so the path starts with exactly the string that
  // is_listed_bundle_path later compares.
  const std::string full_path = folder + "/" + entry.filename().string();

  ApplicationBOModel record;
  std::optional<std::string> localized;
  for (auto localisation : kLocalisations)
    if ((localized = ApplicationService::get_localized_name(full_path, localisation))) break;
  record.name = localized.value_or(stem);
  if (general::is_valid_utf8(full_path)) record.path = full_path;
  record.id = read_bundle_identifier(full_path);
  record.unlocalized_name = stem;
  return record;
}

}  // namespace

bool is_excluded_application(const ApplicationBOModel& record) {
  if (record.path)
    for (auto prefix : kExcludedPathPrefixes)
      if (record.path->starts_with(prefix)) return true;
  return record.id.starts_with(kExcludedIdentifierPrefix);
}

std::vector<ApplicationBOModel> ApplicationService::get_applications(const ApplicationFolders& folders) {
  std::vector<ApplicationBOModel> kept;
  for (const auto& folder : folders.scanned) {
    std::error_code ec;
    // A folder that cannot be opened sets ec and skips the loop; a failed increment ends this
    // folder only, keeping the records found so far.
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      auto record = bundle_record(folder, it->path());
      if (record && !is_excluded_application(*record)) kept.push_back(std::move(*record));
    }
  }
  return kept;
}

std::optional<std::string> ApplicationService::get_localized_name(const fs::path& bundle, std::string_view localisation) {
  return application::get_localized_name(bundle, localisation);
}

}  // namespace app::mac::services::application
