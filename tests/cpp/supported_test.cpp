#include <gtest/gtest.h>

#include "bridge/auto_inspection_bridge.hpp"
#include "probe_machine.hpp"
#include "mac/services/supported/supported_service.hpp"

using namespace app;
using namespace kelvra_test;
using mac::services::supported::camera_in_output;
using mac::services::supported::SupportedService;

TEST(Camera, ReadsTheDocumentAfterAnOptionalWarningLine) {
  const std::string facetime = profiler_document("<dict><key>_name</key><string>FaceTime HD Camera</string></dict>");
  const std::string isight_model = profiler_document("<dict><key>_name</key><string>Camera</string><key>spcamera_model-id</key>"
                                                "<string>Built-in iSight</string></dict>");
  const std::vector<std::pair<std::string, bool>> cases = {
      {facetime, true},
      {"2026-12-01 09:30:00.412 system_profiler[1834:40211] warning\n" + facetime, true},
      {isight_model, true},
      {profiler_document("<dict><key>_name</key><string>USB Camera</string></dict>"), false},
      {"warning without a document", false},
      {"warning\nnot a document", false},
      {"<?xm", false},
      {profiler_document("<dict><key>_name</key><integer>1</integer></dict>"), false},
      {"", false},
  };
  for (const auto& [output, camera] : cases) EXPECT_EQ(camera_in_output(output), camera) << output;
}

namespace {

const std::vector<std::string> kTools = {"system_profiler", "sw_vers", "bioutil", "ioreg", "networksetup"};

std::string named_items(const std::vector<std::string>& names) {
  std::string xml;
  for (const auto& n : names) xml += "<dict><key>_name</key><string>" + n + "</string></dict>";
  return xml;
}

std::string audio(const std::string& transport, const std::string& default_input) {
  return profiler_document("<dict><key>_name</key><string>coreaudio_device</string><key>_items</key><array>"
                      "<dict><key>coreaudio_device_transport</key><string>coreaudio_device_type_usb</string>"
                      "<key>coreaudio_default_audio_input_device</key><string>spaudio_yes</string></dict>"
                      "<dict><key>coreaudio_device_transport</key><string>" + transport + "</string>"
                      "<key>coreaudio_default_audio_input_device</key><string>" + default_input + "</string></dict>"
                      "</array></dict>");
}

// A machine with every feature tool answering; tests change one answer at a time.
void record_machine(const ProbeMachine& machine) {
  machine.output("system_profiler__SPHardwareDataType__-xml",
                 profiler_document("<dict><key>machine_name</key><string>iMac</string></dict>"));
  machine.output("ioreg__-rn__IOSurfaceRootUserClient", "+-o IOSurfaceRootUserClient\n  \"IOUserClientCreator\" = \"pid 366, WindowServer\"\n");
  machine.output("system_profiler__SPSPIDataType__-xml", profiler_document(named_items({"Apple Internal Keyboard / Trackpad"})));
  machine.output("system_profiler__SPUSBDataType__-xml", profiler_document(""));
  machine.output("system_profiler__SPUSBHostDataType__-xml", profiler_document(""));
  machine.output("system_profiler__SPCameraDataType__-xml", profiler_document(named_items({"FaceTime HD Camera"})));
  machine.output("system_profiler__SPAudioDataType__-xml", audio("coreaudio_device_type_builtin", "spaudio_yes"));
}

std::string t2_bus(const std::string& devices) {
  return profiler_document("<dict><key>_name</key><string>USB20Bus</string><key>host_controller</key><string>AppleUSBVHCIBCE</string>"
                      "<key>_items</key><array>" + named_items({devices}) + "</array></dict>"
                      "<dict><key>_name</key><string>USB31Bus</string><key>host_controller</key><string>AppleUSBXHCITR</string>"
                      "<key>_items</key><array>" + named_items({"USB Keyboard", "Magic Trackpad"}) + "</array></dict>");
}

}  // namespace

TEST(SupportedFeatures, SpiWithKeyboardAndTrackpadNeedsNoUsbProbe) {
  ProbeMachine machine(kTools);
  record_machine(machine);
  LogCapture log;
  const auto m = SupportedService::get_supported_features();
  EXPECT_TRUE(m.keyboard);
  EXPECT_TRUE(m.touch_panel);
  EXPECT_TRUE(m.camera);
  EXPECT_TRUE(m.mic);
  EXPECT_FALSE(m.touch_bar);
  EXPECT_FALSE(m.fingerprint);
  EXPECT_TRUE(m.monitor && m.loud_speaker && m.usb_interface && m.wifi);
  EXPECT_FALSE(m.touch_screen);
  EXPECT_EQ(machine.calls().find("SPUSBDataType"), std::string::npos);
  EXPECT_FALSE(log.contains("SPUSBDataType"));
  for (const std::string prefix : {"Touch Bar Info: ", "SPI: <?xml", "Camera: <?xml", "Audio: <?xml"})
    EXPECT_TRUE(log.contains("INFO  app::mac::services::supported] - " + prefix)) << prefix;
}

TEST(SupportedFeatures, T2BusSuppliesKeyboardAndTrackpadOnly) {
  struct Case {
    std::string spi;
    std::string t2_device;
    bool keyboard, touch_panel;
  };
  const std::vector<Case> cases = {
      {named_items({}), "Apple Internal Keyboard / Trackpad", true, true},
      {named_items({"Apple Internal Trackpad"}), "Touch Bar Display", false, true},
      {named_items({"Apple Internal Keyboard", "External trackpad"}), "Headset", true, false},
  };
  for (const auto& c : cases) {
    ProbeMachine machine(kTools);
    record_machine(machine);
    machine.output("system_profiler__SPSPIDataType__-xml", profiler_document(c.spi));
    machine.output("system_profiler__SPUSBDataType__-xml", t2_bus(c.t2_device));
    LogCapture log;
    const auto m = SupportedService::get_supported_features();
    EXPECT_EQ(m.keyboard, c.keyboard) << c.t2_device;
    EXPECT_EQ(m.touch_panel, c.touch_panel) << c.t2_device;
    EXPECT_TRUE(log.contains("INFO  app::mac::services::supported] - SPUSBDataType: [USBItemModel { items: Some([")) << c.t2_device;
  }
}

TEST(SupportedFeatures, FailingToolsLeaveTheirFlagsFalse) {
  ProbeMachine machine(kTools);
  record_machine(machine);
  machine.output("system_profiler__SPSPIDataType__-xml", "", 1);
  machine.output("system_profiler__SPUSBDataType__-xml", "", 1);
  machine.output("system_profiler__SPCameraDataType__-xml", "", 1);
  machine.output("system_profiler__SPAudioDataType__-xml", "not a plist");
  machine.output("ioreg__-rn__IOSurfaceRootUserClient", "TouchBarServer", 1);
  LogCapture log;
  const auto m = SupportedService::get_supported_features();
  EXPECT_FALSE(m.keyboard || m.touch_panel || m.camera || m.mic || m.touch_bar);
  EXPECT_TRUE(log.contains("ERROR app::mac::services::supported] - USBInfoService error: IoError("));
  EXPECT_TRUE(log.contains("] - Touch Bar Info: \n"));
  EXPECT_TRUE(log.contains("] - Camera: \n"));
  // A profiler read whose tool fails logs nothing and reads nothing.
  EXPECT_FALSE(log.contains("] - SPI: "));
  EXPECT_TRUE(log.contains("] - Audio: not a plist\n"));
}

TEST(SupportedFeatures, TouchBarAndMicrophoneRules) {
  struct Case {
    std::string ioreg;
    std::string transport, default_input;
    bool touch_bar, mic;
  };
  const std::vector<Case> cases = {
      {"\"IOUserClientCreator\" = \"pid 611, TouchBarServer\"\n", "coreaudio_device_type_builtin", "spaudio_yes", true, true},
      {"\"IOUserClientCreator\" = \"pid 611, touchbarserver\"\n", "coreaudio_device_type_builtin", "spaudio_no", false, false},
      {"", "BuiltIn", "YES", false, true},
  };
  for (const auto& c : cases) {
    ProbeMachine machine(kTools);
    record_machine(machine);
    machine.output("ioreg__-rn__IOSurfaceRootUserClient", c.ioreg);
    machine.output("system_profiler__SPAudioDataType__-xml", audio(c.transport, c.default_input));
    const auto m = SupportedService::get_supported_features();
    EXPECT_EQ(m.touch_bar, c.touch_bar) << c.ioreg;
    EXPECT_EQ(m.mic, c.mic) << c.transport << " " << c.default_input;
  }
}

TEST(AutoInspection, ChecksWifiThenBluetoothThenFingerprint) {
  ProbeMachine machine(kTools);
  machine.output("networksetup__-listallhardwareports", "Hardware Port: Wi-Fi\nDevice: en0\n");
  machine.output("networksetup__-getairportpower__en0", "Wi-Fi Power (en0): On\n");
  machine.output("system_profiler__SPBluetoothDataType__-xml",
                 profiler_document("<dict><key>local_device_title</key><dict><key>general_power</key><string>attrib_On</string>"
                              "</dict></dict>"));
  machine.output("system_profiler__SPHardwareDataType__-xml",
                 profiler_document("<dict><key>machine_name</key><string>MacBook Air</string></dict>"));
  machine.output("sw_vers__-productVersion", "10.12.3\n");
  LogCapture log;
  const auto reply = bridge::AutoInspectionBridge::auto_inspection();
  EXPECT_TRUE(reply.wifi);
  EXPECT_TRUE(reply.bluetooth);
  EXPECT_FALSE(reply.fingerprint);
  const std::string calls = machine.calls();
  const auto wifi = calls.find("networksetup -getairportpower en0");
  const auto bluetooth = calls.find("SPBluetoothDataType");
  const auto hardware = calls.find("SPHardwareDataType");
  ASSERT_NE(hardware, std::string::npos) << calls;
  EXPECT_LT(wifi, bluetooth);
  EXPECT_LT(bluetooth, hardware);
  EXPECT_TRUE(log.contains("INFO  app::bridge::auto_inspection_bridge] - service result: AutoInspectionServiceModel {\n"
                           "    wifi: true,\n    fingerprint: false,\n    bluetooth: true,\n}\n"));
}
