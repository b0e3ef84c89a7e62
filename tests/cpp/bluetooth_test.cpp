/*
 * Tests how a Bluetooth controller's state and identifiers are read and shown. The first test
 * builds BluetoothItem values directly to fix which of its two forms is used. The others feed
 * system_profiler documents through a ProbeMachine to the bridge or the service, covering the
 * composed name, the errors for empty documents and the on/off query.
 */
#include <gtest/gtest.h>

#include "bridge/bluetooth_info_bridge.hpp"
#include "probe_machine.hpp"
#include "mac/services/bluetooth/bluetooth_info_service.hpp"

using namespace app;
using namespace kelvra_test;
using mac::services::bluetooth::BluetoothInfoService;
using mac::services::bluetooth::BluetoothItem;
using mac::services::bluetooth::BluetoothItemProperty;
using mac::services::bluetooth::LocalDeviceTitle;

TEST(BluetoothItem, ReadsTheNewerFormFirstAndTheOlderOnlyWithoutIt) {
  struct Case {
    std::string label;
    BluetoothItem item;
    bool open;
    std::string product, vendor, manufacturer;
  };
  // A newer form that is present but empty still hides the older one, so its "attrib_on" has no
  // effect. The state is compared without regard to case but is not trimmed: "Attrib_ON" is on, "
  // attrib_on" is not. The newer form repeats the vendor as manufacturer, whereas the older one
  // has its own.
  const std::vector<Case> cases = {
      {"newer", {BluetoothItemProperty{"attrib_on", "0x0001", "0x004C (Apple)"}, LocalDeviceTitle{"attrib_off", "p", "v", "m"}},
       true, "0x0001", "0x004C (Apple)", "0x004C (Apple)"},
      {"newer, empty", {BluetoothItemProperty{}, LocalDeviceTitle{"attrib_on", "p", "v", "m"}}, false, "", "", ""},
      {"older, mixed case", {std::nullopt, LocalDeviceTitle{"Attrib_ON", "0x821D", "0x05AC", "Broadcom"}},
       true, "0x821D", "0x05AC", "Broadcom"},
      {"older, off", {std::nullopt, LocalDeviceTitle{"attrib_off", std::nullopt, std::nullopt, std::nullopt}}, false, "", "", ""},
      {"not exactly on", {BluetoothItemProperty{" attrib_on", "", "", }, std::nullopt}, false, "", "", ""},
      {"neither", {}, false, "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.item.is_open(), c.open) << c.label;
    EXPECT_EQ(c.item.product_id(), c.product) << c.label;
    EXPECT_EQ(c.item.vendor_id(), c.vendor) << c.label;
    EXPECT_EQ(c.item.manufacturer(), c.manufacturer) << c.label;
  }
}

namespace {
// An empty argument leaves the key out altogether, so the tests cover missing identifiers and not
// empty strings.
std::string controller(const std::string& state, const std::string& product, const std::string& vendor) {
  std::string dict = "<dict><key>controller_properties</key><dict><key>controller_state</key><string>" + state + "</string>";
  if (!product.empty()) dict += "<key>controller_productID</key><string>" + product + "</string>";
  if (!vendor.empty()) dict += "<key>controller_vendorID</key><string>" + vendor + "</string>";
  return dict + "</dict></dict>";
}
}  // namespace

TEST(BluetoothBridge, NameRepeatsTheVendorLabelForTheProduct) {
  struct Case {
    std::string product, vendor, name;
  };
  // The name joins a vendor part and a product part, and the dash belongs to the product part. It
  // is therefore absent when only the vendor is known and leads when only the product is.
  const std::vector<Case> cases = {
      {"0x0001", "0x004C (Apple)", "vendorID: 0x004C (Apple)-vendorID: 0x0001"},
      {"", "0x004C", "vendorID: 0x004C"},
      {"0x0001", "", "-vendorID: 0x0001"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    ProbeMachine machine({"system_profiler"});
    machine.output("system_profiler__SPBluetoothDataType__-xml", profiler_document(controller("attrib_on", c.product, c.vendor)));
    LogCapture log;
    const auto reply = bridge::BluetoothInfoBridge::get_bluetooth_info();
    // Must stop the test on failure, because the lines below read the reply's fields.
    ASSERT_TRUE(reply) << reply.error().debug();
    EXPECT_EQ(reply->name, c.name);
    EXPECT_EQ(reply->manufacturer, c.vendor);
    EXPECT_TRUE(log.contains("app::bridge::bluetooth_info_bridge] - service result: Ok(\n    BluetoothItem {\n"));
  }
}

TEST(BluetoothProbe, EmptyDocumentsFailAndPowerCheckReadsFalse) {
  struct Case {
    std::string document;
    std::string error;
  };
  // The cases fail at successive depths: a document with no info, an info with no items, and no
  // document at all, where the property list error is wrapped into the message.
  const std::vector<Case> cases = {
      {empty_profiler_document(), "Custom error: info is empty"},
      {profiler_document(""), "Custom error: item is empty"},
      {"", "Custom error: error: Plist error: size is 0"},
  };
  for (const auto& c : cases) {
    ProbeMachine machine({"system_profiler"});
    machine.output("system_profiler__SPBluetoothDataType__-xml", c.document);
    const auto item = BluetoothInfoService::get_bluetooth_info();
    ASSERT_FALSE(item);
    EXPECT_EQ(item.error().display(), c.error);
    // The on/off query has no way to report an error, so a failed reading counts as off.
    EXPECT_FALSE(BluetoothInfoService::is_bluetooth_enable());
  }
  ProbeMachine machine({"system_profiler"});
  // The state alone is enough for the query: the controller has no identifiers, and the empty item
  // after it must not change the answer.
  machine.output("system_profiler__SPBluetoothDataType__-xml", profiler_document(controller("attrib_on", "", "") + "<dict/>"));
  EXPECT_TRUE(BluetoothInfoService::is_bluetooth_enable());
}
