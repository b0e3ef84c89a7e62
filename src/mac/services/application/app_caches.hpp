#pragma once
// The leftovers of a removed application in the user's and the system's Library folders.
#include <optional>
#include <string>
#include <vector>

#include "business_object/application_bo.hpp"
#include "mac/services/application/application_folders.hpp"

namespace app::mac::services::application {

// The name of the folder under <home>/Library/Containers/ whose container metadata names
// `identifier`, or nothing.
std::optional<std::string> get_uuid_folder_name_from(const std::string& identifier, const ApplicationFolders& folders);

// The candidate paths: each Library folder in order, joined with each usable name
// (name, id, unlocalized name, container folder; single path components only).
std::vector<std::string> app_cache_candidates(const business_object::ApplicationBOModel& app,
                                              const ApplicationFolders& folders);

// Removes every candidate that exists as a folder (a link is removed itself); a
// candidate that is a plain file, or that cannot be removed, is logged and passed over.
void clear_app_caches(const business_object::ApplicationBOModel& app, const ApplicationFolders& folders);

}  // namespace app::mac::services::application
