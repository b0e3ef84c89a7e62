/*
 * Checks the USB listing from the inside out: how a bus is classified and a location shortened,
 * which devices select_port_devices picks from hand-built buses, and finally the whole way from
 * system_profiler output to the JSON reply. The small builders make models for the first part and
 * plist fragments for the second. In the probe tests a ProbeMachine supplies the tool's output,
 * which has to be in place before the bridge or the command is called.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/usb_inspection_bridge.hpp"
#include "probe_machine.hpp"
#include "invoke/commands/usb_commands.hpp"
#include "mac/services/usb/usb_info_service.hpp"

using namespace app;
using namespace kelvra_test;
using mac::services::usb::select_port_devices;
using mac::services::usb::USBDeviceModel;
using mac::services::usb::USBInfoService;
using mac::services::usb::USBItemModel;
using mac::services::usb::USBMediaModel;

namespace {

// Without media the field stays absent rather than becoming an empty list; with it the device gets
// one fixed entry, as the selection tests need only its presence.
USBDeviceModel device(std::optional<std::string> name, std::optional<std::string> location, bool media = false) {
  USBDeviceModel d;
  d.name = std::move(name);
  d.location_id = std::move(location);
  if (media) d.media = std::vector<USBMediaModel>{{"Flash", "disk4"}};
  return d;
}

// A bus whose devices are nullopt has no item list at all, which differs from one with an empty
// list; the selection has to cope with both.
USBItemModel bus(std::optional<std::string> name, std::optional<std::string> controller,
                 std::optional<std::vector<USBDeviceModel>> devices) {
  USBItemModel b;
  b.name = std::move(name);
  b.host_controller = std::move(controller);
  b.items = std::move(devices);
  return b;
}

std::vector<std::pair<std::string, std::string>> listed(const mac::services::usb::USBModel& model) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& d : model.devices) out.emplace_back(d.location_id.value_or("<none>"), d.name.value_or("<none>"));
  return out;
}

using Listed = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(USBBus, ClassifiesByDriverTextThenName) {
  struct Case {
    std::optional<std::string> name, host_controller, driver;
    bool integrated, t2;
  };
  // A host controller that isn't empty decides alone: in the third row it hides a driver that
  // would count as integrated, while in the second row it is empty and the driver counts. The
  // integrated names must match exactly, as the trailing space in the seventh row shows. A bus is
  // also a T2 bus when its name says so, whatever its controller.
  const std::vector<Case> cases = {
      {"USB30Bus", "AppleUSBXHCIWPT", std::nullopt, true, false},
      {"USB31Bus", "", "AppleIntelCNLUSBXHCI", true, false},
      {"USB31Bus", "AppleUSBXHCITR", "AppleIntelCNLUSBXHCI", false, false},
      {"USB20Bus", "AppleUSBVHCIBCE", std::nullopt, false, true},
      {"USB20Bus", std::nullopt, "AppleUSBVHCIBCE", false, true},
      {"apple t2 bus", "AppleUSBXHCI", std::nullopt, false, true},
      {std::nullopt, "AppleUSBXHCIWPT ", std::nullopt, false, false},
      {std::nullopt, std::nullopt, std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    USBItemModel b;
    b.name = c.name;
    b.host_controller = c.host_controller;
    b.driver = c.driver;
    EXPECT_EQ(b.is_integrated_bus(), c.integrated) << c.name.value_or("-") << " " << c.host_controller.value_or("-");
    EXPECT_EQ(b.is_t2_bus(), c.t2) << c.name.value_or("-") << " " << c.host_controller.value_or("-");
  }
}

TEST(USBDevice, ShortensFromLocationIdElseKeyLocationOnlyWhenLongEnough) {
  struct Case {
    std::optional<std::string> location, key_location;
    std::optional<std::string> shortened;
  };
  // With a length of 5, "0x14100000 / 3" becomes "0x141". The second field is used when the first
  // is absent or empty, but only if it is long enough: "0x1" there leaves the location absent,
  // while a short first field is kept as it is. The last row shows that characters are counted,
  // not bytes: the é takes two bytes, and cutting after five bytes would lose the 3.
  const std::vector<Case> cases = {
      {"0x14100000 / 3", "0x99", "0x141"},
      {"", "0x01200000", "0x012"},
      {std::nullopt, "0x01200000", "0x012"},
      {"0x1", "0x01200000", "0x1"},
      {std::nullopt, "0x1", std::nullopt},
      {"", "", ""},
      {"0x1é34", std::nullopt, "0x1é3"},
  };
  for (const auto& c : cases) {
    USBDeviceModel d;
    d.location_id = c.location;
    d.usb_location_id = c.key_location;
    d.shorten_location(5);
    EXPECT_EQ(d.location_id, c.shortened) << c.location.value_or("-") << " " << c.key_location.value_or("-");
  }
}

TEST(USBSelection, WithoutIntegratedBusFirstDeviceOfEachNonT2Bus) {
  // No bus here is integrated, so each one offers only its first device and Mouse is left out. The
  // two T2 buses, one known by its controller and one by its name, offer nothing, and neither do
  // the buses without devices.
  const std::vector<USBItemModel> buses = {
      bus("USB31Bus", "AppleUSBXHCITR", std::vector{device("Stick", "0x01100000 / 1", true), device("Mouse", "0x01200000 / 2")}),
      bus("USB31Bus", "AppleUSBXHCITR", std::nullopt),
      bus("USB31Bus", "AppleUSBXHCITR", std::vector<USBDeviceModel>{}),
      bus("USB20Bus", "AppleUSBVHCIBCE", std::vector{device("Apple Internal Keyboard / Trackpad", "0x80300000 / 1")}),
      bus("usb t2 bus", "AppleUSBXHCI", std::vector{device("Camera", "0x80200000 / 6")}),
      bus("USB30Bus", "AppleUSBXHCI", std::vector{device("Hub", "0x1a1")}),
  };
  const auto model = select_port_devices(buses);
  // The total counts the buses passed in, not the devices chosen: six buses, two devices.
  EXPECT_EQ(model.total, 6u);
  // In this mode locations are cut to four characters: "0x01100000 / 1" gives "0x01" and "0x1a1"
  // gives "0x1a".
  EXPECT_EQ(listed(model), (Listed{{"0x01", "Stick"}, {"0x1a", "Hub"}}));
}

TEST(USBSelection, WithIntegratedBusItsDevicesAndMediaElsewhere) {
  // The second bus is integrated, which changes the rule: its devices are listed with or without
  // media, and the other buses add only devices that have media. Devices with "Hub" in their name
  // are dropped on both sides, even Card Hub with its media; a device without a name is kept.
  const std::vector<USBItemModel> buses = {
      bus("USB20Bus", "AppleUSBEHCI",
          std::vector{device("Stick", "0x1d100000 / 2", true), device("Card Hub", "0x1d200000", true),
                      device("USB Keyboard", "0x1d300000"), device(std::nullopt, "0x1d400000", true)}),
      bus("USB30Bus", "AppleUSBXHCIWPT",
          std::vector{device("BRCM20702 Hub", "0x14300000 / 3"), device("Mouse", "0x14100000 / 1"),
                      device(std::nullopt, "0x14200000 / 2"), device("Card Reader", "0x14")}),
      bus("USB20Bus", "AppleUSBVHCIBCE", std::vector{device("Disk", "0x80100000", true)}),
  };
  const auto model = select_port_devices(buses);
  EXPECT_EQ(model.total, 3u);
  // Locations have five characters here, so "0x1d100000 / 2" gives "0x1d1", and the shorter "0x14"
  // stays whole. The T2 bus isn't shut out in this mode: its Disk has media and is listed last, in
  // bus order.
  EXPECT_EQ(listed(model), (Listed{{"0x1d1", "Stick"},
                                   {"0x1d4", "<none>"},
                                   {"0x141", "Mouse"},
                                   {"0x142", "<none>"},
                                   {"0x14", "Card Reader"},
                                   {"0x801", "Disk"}}));
}

namespace {
// The key for the driver text is a parameter because the two data types use different ones,
// "host_controller" and "Driver". Without devices the _items key is left out altogether. Values go
// in unescaped, so they must be free of XML special characters.
std::string bus_xml(const std::string& driver_key, const std::string& driver, const std::string& devices_xml) {
  return "<dict><key>_name</key><string>USB31Bus</string><key>" + driver_key + "</key><string>" + driver + "</string>" +
         (devices_xml.empty() ? "" : "<key>_items</key><array>" + devices_xml + "</array>") + "</dict>";
}
// The location's key varies in the same way: "location_id" for the one data type,
// "USBKeyLocationID" for the other.
std::string device_xml(const std::string& name, const std::string& key, const std::string& location) {
  return "<dict><key>_name</key><string>" + name + "</string><key>" + key + "</key><string>" + location +
         "</string></dict>";
}
}  // namespace

TEST(USBProbe, EmptyUSBDataTypeFallsBackToTheHostDataType) {
  ProbeMachine machine({"system_profiler"});
  // This document is valid but lists no buses, which is what sends the probe on to the second data
  // type.
  machine.output("system_profiler__SPUSBDataType__-xml", profiler_document(""));
  machine.output("system_profiler__SPUSBHostDataType__-xml",
                 profiler_document(bus_xml("Driver", "AppleT8103USBXHCI", device_xml("Receiver", "USBKeyLocationID", "0x01100000"))));
  LogCapture log;
  const auto list = bridge::USBInspectionBridge::get_usb_info();
  ASSERT_TRUE(list) << list.error().debug();
  ASSERT_EQ(list->size(), 1u);
  // The bus isn't integrated, so the id is the first four characters of the USBKeyLocationID
  // value. The log line below shows that the full value is kept beside the shortened one.
  EXPECT_EQ(list->front().id, "0x01");
  EXPECT_EQ(list->front().name, "Receiver");
  EXPECT_TRUE(log.contains("app::mac::services::usb] - SPUSBDataType: <?xml"));
  EXPECT_TRUE(log.contains("app::mac::services::usb] - SPUSBHostDataType: <?xml"));
  EXPECT_TRUE(log.contains(
      "app::bridge::usb_inspection_bridge] - service result: USBModel { total: 1, devices: [USBDeviceModel { name: "
      "Some(\"Receiver\"), location_id: Some(\"0x01\"), usb_location_id: Some(\"0x01100000\"), media: None }] }\n"));
}

TEST(USBProbe, FailuresReachTheHandlerAsCode500Envelopes) {
  struct Case {
    std::string label;
    std::string usb, host;
    std::optional<int> usb_status;
    std::string message_start;
  };
  // Only the third case gets as far as the host data type, because its first document has an entry
  // without buses. An empty top-level array is an error in either document, and so are a failing
  // tool and XML that breaks off; none of them leads to the fallback.
  const std::vector<Case> cases = {
      {"tool fails", "", "", 1, "get_usb_info: IO error: "},
      {"empty array", empty_profiler_document(), "", std::nullopt, "get_usb_info: Custom error: info is empty"},
      {"host empty array", profiler_document(""), empty_profiler_document(), std::nullopt, "get_usb_info: Custom error: info is empty"},
      {"unreadable", "<plist>", "", std::nullopt, "get_usb_info: Custom error: error: "},
  };
  for (const auto& c : cases) {
    ProbeMachine machine({"system_profiler"});
    machine.output("system_profiler__SPUSBDataType__-xml", c.usb, c.usb_status);
    machine.output("system_profiler__SPUSBHostDataType__-xml", c.host);
    LogCapture log;
    // The handler reports a failure inside its reply text, so the reply has to parse as JSON in
    // each of these cases too.
    const auto reply = nlohmann::json::parse(invoke::commands::get_usb_info());
    EXPECT_EQ(reply["code"], 500) << c.label;
    EXPECT_TRUE(reply["data"].is_null()) << c.label;
    EXPECT_TRUE(reply["resultMessage"].get<std::string>().starts_with(c.message_start)) << c.label << reply.dump();
    // The same message goes to the log as an error, so a failure can be traced without the reply.
    EXPECT_TRUE(log.contains("ERROR app::general::res_error] - " + c.message_start)) << c.label;
  }
}

TEST(USBProbe, HandlerAnswersTheListInAnEnvelope) {
  ProbeMachine machine({"system_profiler"});
  // Neither bus is integrated, so each gives its first device, and "0x2" is shorter than four
  // characters and stays whole.
  machine.output("system_profiler__SPUSBDataType__-xml",
                 profiler_document(bus_xml("host_controller", "AppleUSBXHCITR", device_xml("Stick", "location_id", "0x01100000 / 1")) +
                              bus_xml("host_controller", "AppleUSBXHCITR", device_xml("Short", "location_id", "0x2"))));
  LogCapture log;
  // The reply is compared as text, which also fixes the order of its keys.
  EXPECT_EQ(invoke::commands::get_usb_info(),
            R"({"data":[{"id":"0x01","name":"Stick"},{"id":"0x2","name":"Short"}],"code":200,"resultMessage":""})");
  EXPECT_TRUE(log.contains("app::invoke::commands] - get_usb_info: response success\n"));
}
