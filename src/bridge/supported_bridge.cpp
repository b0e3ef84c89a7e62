/*
 * Gets the feature flags from the service, logs them, then copies them by name into the reply
 * record, so matching names are what links the two types.
 */
#include "bridge/supported_bridge.hpp"

#include "general/log.hpp"
#include "mac/services/supported/supported_service.hpp"
#include "record/copy_by_name.hpp"
#include "record/record_dump.hpp"

namespace app::bridge {

business_object::SupportedBOModel SupportedBridge::get_supported_features() {
  const auto m = mac::services::supported::SupportedService::get_supported_features();
  log::info_dump("app::bridge::supported_bridge", "service result: " + record::dump(m));
  return record::copy_by_name<business_object::SupportedBOModel>(m);
}

}  // namespace app::bridge
