/*
 * Tests the disk probe from its single rules up to the finished disk list. The rule tests mostly
 * fill models by hand, while the tool tests place canned system_profiler documents and smartctl
 * scripts on a ProbeMachine. Several tests replace a canned answer and ask again, so the order of
 * their statements decides which answer a check sees. The full probe lists NVMe drives first, then
 * the storage volumes that pass the selection, and turns failures into log lines.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

#include "mac/services/disk/capacity_table.hpp"
#include "mac/services/disk/disk_info_service.hpp"
#include "mac/services/disk/smart_hours.hpp"
#include "probe_machine.hpp"

using namespace app;
using enumeration::EnumDiskType;
using mac::services::disk::DiskInfoStorageModel;
using mac::services::disk::DiskInfoStoragePhysicalDriveModel;
using mac::services::disk::DiskInfoStoragePVModel;

namespace {

std::string hardware_with_model(const std::string& model) {
  return kelvra_test::profiler_document("<dict><key>machine_model</key><string>" + model + "</string></dict>");
}

// The internal flag is put on the physical drive and not on the volume, because the selection goes
// by the drive's flag. Fields not set here stay empty.
DiskInfoStorageModel internal_volume(const std::string& name, const std::string& mount_point, const std::string& medium) {
  DiskInfoStorageModel volume;
  volume.name = name;
  volume.mount_point = mount_point;
  volume.physical_drive = DiskInfoStoragePhysicalDriveModel{};
  volume.physical_drive->is_internal_disk = "yes";
  volume.physical_drive->medium_type = medium;
  return volume;
}

// keep_volume takes the drive kind as a third argument by reference; it is dropped here because
// these tests look at the yes or no alone.
bool keep(const DiskInfoStorageModel& volume, bool have_nvme = false) {
  std::optional<EnumDiskType> kind;
  return mac::services::disk::keep_volume(volume, have_nvme, kind);
}

}  // namespace

TEST(DiskCapacity, MarketedSizes) {
  using mac::services::disk::marketed_capacity_gb;
  struct Case {
    std::optional<std::uint64_t> bytes;
    std::int32_t ssd, hdd;
  };
  // The results follow whole decimal gigabytes: 79'999'999'999 bytes count as 79 and 999'999'999
  // as 0. For an SSD, 79 becomes 64 and 260 becomes 256, while 150 stays. For an HDD, 251 becomes
  // 250 but 260 stays. The last entry is 4294967296 GB, one more than 32 bits can hold, and gives
  // 0, as does a missing size.
  const Case cases[] = {{251'000'000'000ULL, 256, 250},       {500'107'862'016ULL, 512, 500},
                        {150'000'000'000ULL, 150, 150},       {1'000'555'581'440ULL, 1024, 1000},
                        {999'999'999ULL, 0, 0},               {std::nullopt, 0, 0},
                        {79'999'999'999ULL, 64, 79},          {2'600'999'999'999ULL, 2560, 2600},
                        {260'000'000'000ULL, 256, 260},       {4'294'967'296'000'000'000ULL, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(marketed_capacity_gb(c.bytes, EnumDiskType::SSD), c.ssd) << c.bytes.value_or(0);
    EXPECT_EQ(marketed_capacity_gb(c.bytes, EnumDiskType::HDD), c.hdd) << c.bytes.value_or(0);
  }
}

TEST(DiskVolumes, NameAndSmartRules) {
  DiskInfoStorageModel volume = internal_volume("Macintosh HD", "/", "ssd");
  // An empty device name counts as absent, so the volume's own name is used. The next steps show
  // the order: the CoreStorage entry goes before the physical drive, and the drive before the
  // volume.
  volume.physical_drive->device_name = "";
  EXPECT_EQ(volume.get_name(), "Macintosh HD");
  volume.physical_drive->device_name = "APPLE SSD";
  EXPECT_EQ(volume.get_name(), "APPLE SSD");
  volume.corestorage_pv = std::vector<DiskInfoStoragePVModel>{DiskInfoStoragePVModel{}};
  volume.corestorage_pv->front().device_name = "PV disk";
  EXPECT_EQ(volume.get_name(), "PV disk");
  // A model with nothing set must give an empty name without touching the missing drive.
  EXPECT_EQ(DiskInfoStorageModel{}.get_name(), "");

  EXPECT_FALSE(volume.is_smart_verified());
  // Lower case on the volume does not verify it. The result turns true once the CoreStorage entry
  // says Verified, although the volume's own text is unchanged.
  volume.smart_status = "verified";
  EXPECT_FALSE(volume.is_smart_verified());
  volume.corestorage_pv->front().smart_status = "Verified";
  EXPECT_TRUE(volume.is_smart_verified());
}

TEST(DiskVolumes, TypeFromMediumThenMachineModel) {
  // Has to exist before get_type falls back to the machine model, so that the question is answered
  // by canned output.
  kelvra_test::ProbeMachine machine;
  DiskInfoStorageModel volume;
  volume.device_model = "ssd";
  volume.spsata_medium_type = "hdd";  // the first present text decides
  EXPECT_EQ(volume.get_type(), EnumDiskType::SSD);
  volume.device_model.reset();
  EXPECT_EQ(volume.get_type(), EnumDiskType::HDD);
  volume.spsata_medium_type = "Rotational";
  EXPECT_EQ(volume.get_type(), EnumDiskType::HDD);

  volume.spsata_medium_type = "SSD";  // not exactly "ssd": the machine model decides
  // Nothing about the volume changes between these checks, yet the answer goes from HDD to SSD
  // with the canned model. The model must therefore be read again on each fallback and not
  // remembered.
  machine.profiler("SPHardwareDataType", hardware_with_model("MacBookPro9,2"));
  EXPECT_EQ(volume.get_type(), EnumDiskType::HDD);
  machine.profiler("SPHardwareDataType", hardware_with_model("MacBookPro16,1"));
  EXPECT_EQ(volume.get_type(), EnumDiskType::SSD);
  // The two fallbacks point in opposite directions: a readable answer without a model gives SSD, a
  // failed system_profiler call gives HDD. Merging them would break one of the checks.
  machine.profiler("SPHardwareDataType", kelvra_test::profiler_document("<dict/>"));
  EXPECT_EQ(volume.get_type(), EnumDiskType::SSD);
  machine.output("system_profiler__SPHardwareDataType__-xml", "", 1);
  EXPECT_EQ(volume.get_type(), EnumDiskType::HDD);
}

TEST(DiskVolumes, SelectionRules) {
  EXPECT_TRUE(keep(internal_volume("Macintosh HD", "/", "ssd")));
  // These two names are rejected even at /, while a volume called just Data passes at its own
  // mount point.
  EXPECT_FALSE(keep(internal_volume("Macintosh HD - Data", "/", "ssd")));
  EXPECT_FALSE(keep(internal_volume("Macintosh HD - 数据", "/", "ssd")));
  EXPECT_TRUE(keep(internal_volume("Data", "/Volumes/Backup", "hdd")));
  // Here the names are harmless and the mount point alone causes the rejection.
  EXPECT_FALSE(keep(internal_volume("Backup", "/Volumes/Update", "hdd")));
  EXPECT_FALSE(keep(internal_volume("Macintosh HD", "/System/Volumes/Data", "ssd")));
  EXPECT_TRUE(keep(internal_volume("Macintosh HD", "/", "ssd")));
  EXPECT_FALSE(keep(internal_volume("Macintosh HD", "/", "ssd"), true));  // the NVMe entry stands for it
  // An NVMe drive displaces ssd volumes only, so a hard disk next to it stays in the list.
  EXPECT_TRUE(keep(internal_volume("Macintosh HD", "/", "hdd"), true));

  DiskInfoStorageModel no_mount = internal_volume("X", "/", "hdd");
  no_mount.mount_point.reset();
  EXPECT_FALSE(keep(no_mount));

  DiskInfoStorageModel external = internal_volume("USB", "/Volumes/USB", "hdd");
  external.physical_drive->is_internal_disk = "no";
  EXPECT_FALSE(keep(external));
  // The volume now says no and its drive says yes. It is kept, so the drive's flag outweighs the
  // volume's.
  external.is_internal_disk = "no";
  external.physical_drive->is_internal_disk = "yes";
  EXPECT_TRUE(keep(external));
  external.physical_drive->is_internal_disk = "Yes";
  external.corestorage_pv = std::vector<DiskInfoStoragePVModel>{DiskInfoStoragePVModel{}};
  external.corestorage_pv->front().is_internal_disk = "yes";
  EXPECT_TRUE(keep(external));
}

TEST(SmartHours, LastPieceOfThePowerOnHoursLine) {
  using mac::services::disk::power_on_hours_from_line;
  // The last piece between blanks must be a number as a whole: blanks after it are ignored, but
  // 1,234 and 1.239 are not read as 1. A value too large for the integer gives nothing, and so
  // does a bare label, whose last piece is the word Hours with its colon.
  EXPECT_EQ(power_on_hours_from_line("Power On Hours:                     1234"), 1234);
  EXPECT_EQ(power_on_hours_from_line("Power On Hours: 1234  \t"), 1234);
  EXPECT_EQ(power_on_hours_from_line("Power On Hours:                     1,234"), std::nullopt);
  EXPECT_EQ(power_on_hours_from_line("Power On Hours:                     1.239"), std::nullopt);
  EXPECT_EQ(power_on_hours_from_line("Power On Hours: 99999999999999999999"), std::nullopt);
  EXPECT_EQ(power_on_hours_from_line("Power On Hours:"), std::nullopt);
}

TEST(SmartHours, ReadsTheBundledToolUpToTheFirstLine) {
  kelvra_test::ProbeMachine machine;
  // The marker would prove that the script ran to its end. The PID file lets the test look for the
  // process after the reader has returned.
  const auto marker = machine.path() / "kept-running";
  const auto pid_file = machine.path() / "smartctl.pid";
  // After its lines the tool would run on for half a minute (in short steps, so that an
  // ended tool leaves no long sleeper behind) and then leave a marker.
  machine.script("smartctl",
                 "[ \"$1 $2\" = \"-a disk0\" ] || exit 64\n"
                 "echo $$ >'" + pid_file.string() + "'\n"
                 "echo 'Model Number: APPLE SSD'\n"
                 "echo 'Power On Hours:                     42' \n"
                 "echo 'Power On Hours:                     7'\n"
                 "for i in $(seq 300); do sleep 0.1; done\n"
                 "touch '" + marker.string() + "'\n");
  kelvra_test::LogCapture log;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(mac::services::disk::read_power_on_hours("disk0"), 42);
  // The script's 300 sleeps of 0.1 seconds last at least 30 seconds, so staying under 25 means the
  // reader did not wait for the end.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(25)) << "the reader waited for the tool's end";
  // The label appears twice because the log message puts its own label in front of the complete
  // line from the tool.
  EXPECT_TRUE(log.contains("Power On Hours: Power On Hours:                     42"));
  EXPECT_FALSE(log.contains("                     7"));
  // The tool is ended (and reaped) by the time the reader returns: its PID is gone.
  const pid_t tool = static_cast<pid_t>(std::stol(kelvra_test::read_file(pid_file)));
  // Signal 0 is not delivered; the call merely asks whether the process exists. A killed child
  // that nobody has waited for would still exist, so a nonzero answer shows that it was reaped
  // too.
  EXPECT_NE(::kill(tool, 0), 0) << "smartctl was left running after the line was read";
  EXPECT_FALSE(kelvra_test::fs::exists(marker));
  EXPECT_EQ(mac::services::disk::read_power_on_hours(""), std::nullopt);
}

TEST(SmartHours, MissingFailingOrSilentToolGivesNoHours) {
  kelvra_test::ProbeMachine machine;
  EXPECT_EQ(mac::services::disk::read_power_on_hours("disk0"), std::nullopt);  // no smartctl at all
  // Both a failing tool with unrelated text and a silent one with status 0 give no value, so a
  // missing line is not mistaken for 0 hours.
  machine.script("smartctl", "echo 'SMART support is: Unavailable'\nexit 2\n");
  EXPECT_EQ(mac::services::disk::read_power_on_hours("disk0"), std::nullopt);
  machine.script("smartctl", "exit 0\n");
  EXPECT_EQ(mac::services::disk::read_power_on_hours("disk0"), std::nullopt);
}

TEST(DiskInfo, NvmeDrivesThenHardDisksAndFailuresLogged) {
  kelvra_test::ProbeMachine machine;
  machine.profiler("SPNVMeDataType", kelvra_test::profiler_document(R"(
<dict><key>_name</key><string>Controller</string><key>_items</key><array>
  <dict><key>_name</key><string>NVME A</string><key>bsd_name</key><string>disk0</string>
    <key>device_serial</key><string>S1</string><key>size_in_bytes</key><integer>251000193024</integer>
    <key>smart_status</key><string>Failing</string></dict>
</array></dict>)"))
      .profiler("SPStorageDataType", kelvra_test::profiler_document(R"(
<dict><key>_name</key><string>Macintosh HD</string><key>mount_point</key><string>/</string>
  <key>is_internal_disk</key><string>yes</string><key>spsata_medium_type</key><string>ssd</string></dict>
<dict><key>_name</key><string>Storage</string><key>mount_point</key><string>/Volumes/Storage</string>
  <key>bsd_name</key><string>disk2s2</string><key>size_in_bytes</key><integer>1000204886016</integer>
  <key>physical_drive</key><dict><key>device_name</key><string>HDD B</string><key>is_internal_disk</key><string>yes</string>
  <key>medium_type</key><string>rotational</string><key>smart_status</key><string>Verified</string></dict></dict>)"))
      .script("smartctl", "[ \"$2\" = disk0 ] && echo 'Power On Hours: 12'\n[ \"$2\" = disk2s2 ] && echo 'Power On Hours: 3'\nexit 0\n");
  // Three entries go in and two come out: the Macintosh HD volume is an ssd while an NVMe drive is
  // present, and it does not appear.
  auto disks = mac::services::disk::DiskInfoService::get_disk_info();
  ASSERT_EQ(disks.size(), 2u);
  EXPECT_EQ(disks[0].name, "NVME A");
  // The 251000193024 bytes count as 251 GB, which an SSD reports as 256.
  EXPECT_EQ(disks[0].size, 256);
  // The status Failing turns smart off but leaves health at Healthy, so neither field can be
  // derived from the other.
  EXPECT_FALSE(disks[0].smart);
  EXPECT_EQ(disks[0].health, enumeration::EnumHealth::Healthy);
  EXPECT_EQ(disks[0].hours, 12);
  // The name comes from the physical drive, not from the volume called Storage. The hours are
  // asked for with the volume's bsd_name, disk2s2, for which the script answers 3.
  EXPECT_EQ(disks[1].name, "HDD B");
  EXPECT_EQ(disks[1].disk_type, EnumDiskType::HDD);
  EXPECT_EQ(disks[1].size, 1000);
  EXPECT_EQ(disks[1].health, enumeration::EnumHealth::Healthy);
  EXPECT_EQ(disks[1].hours, 3);

  // Two kinds of failure at once: a document without entries becomes a CustomError, a failed call
  // an IoError. The caller sees an empty list in place of an error, so the log is where they can
  // be told apart.
  machine.profiler("SPNVMeDataType", kelvra_test::profiler_document(""))
      .output("system_profiler__SPStorageDataType__-xml", "", 1);
  kelvra_test::LogCapture log;
  disks = mac::services::disk::DiskInfoService::get_disk_info();
  EXPECT_TRUE(disks.empty());
  EXPECT_TRUE(log.contains("ERROR app::mac::services::disk] - SPNVMeDataType error: CustomError(\"info is empty\")"))
      << log.text();
  EXPECT_TRUE(log.contains("ERROR app::mac::services::disk] - SPStorageDataType error: IoError(")) << log.text();
}

TEST(DiskInfo, FlatDriveListWhenTheControllerHasNoItems) {
  // Entries with no nested items count as drives themselves. They have no device name, for which
  // read_power_on_hours gives nothing, and the finished disk then shows 0 hours.
  std::vector<mac::services::disk::DiskInfoNVMEModel> items(2);
  items[0].name = "first";
  items[1].name = "second";
  const auto disks = mac::services::disk::nvme_disks(items);
  ASSERT_EQ(disks.size(), 2u);
  EXPECT_EQ(disks[1].name, "second");
  EXPECT_EQ(disks[1].hours, 0);
}
