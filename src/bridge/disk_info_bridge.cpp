/*
 * Lists the disks the service found, logs them as received and converts them one by one, keeping
 * their order.
 */
#include "bridge/disk_info_bridge.hpp"

#include "general/log.hpp"
#include "mac/services/disk/disk_info_service.hpp"
#include "record/copy_by_name.hpp"
#include "record/record_dump.hpp"

namespace app::bridge::disk_info_bridge {

business_object::DiskInfoBOModel to_disk_info(const mac::services::disk::DiskInfoModel& disk) {
  // Fields are paired by name, so renaming one in either record affects this copy. The hours field
  // is named differently on the two sides and needs the explicit pair.
  return record::copy_by_name<business_object::DiskInfoBOModel, record::Rename<"power_hours", "hours">>(disk);
}

std::vector<business_object::DiskInfoBOModel> DiskInfoBridge::get_disk_info() {
  const auto disks = mac::services::disk::DiskInfoService::get_disk_info();
  log::info_dump(kModule, "service result " + record::dump(disks));
  std::vector<business_object::DiskInfoBOModel> out;
  out.reserve(disks.size());
  for (const auto& disk : disks) out.push_back(to_disk_info(disk));
  return out;
}

}  // namespace app::bridge::disk_info_bridge
