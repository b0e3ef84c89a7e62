/*
 * Tests the battery reading from the capacity arithmetic up to the reply sent to pages. The first
 * tests fill a BatteryInfoServiceModel by hand and check its loss, its health and its conversion
 * to a reply. The probe tests replace the output of ioreg and system_profiler through a
 * ProbeMachine and run the service and the bridge on it. The capacities 5000 and 4300 recur
 * because they give a loss of 14, which differs from the 13 that a stated maximum of "87%" gives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bridge/battery_info_bridge.hpp"
#include "business_object/response_bo.hpp"
#include "mac/services/battery_info/battery_health.hpp"
#include "mac/services/battery_info/battery_info_service.hpp"
#include "probe_machine.hpp"

using namespace app;
using enumeration::EnumHealth;
using mac::services::battery_info::BatteryInfoServiceModel;
using mac::services::battery_info::PowerBatteryHealthModel;
using mac::services::battery_info::PowerBatteryModel;

namespace {

// Passing nullopt stands for a key that the profile lacks; the health block itself is present
// either way.
PowerBatteryModel power_item(std::optional<std::string> health, std::optional<std::string> maximum) {
  PowerBatteryModel item;
  item.name = "spbattery_information";
  item.sppower_battery_health_info = PowerBatteryHealthModel{std::move(health), std::move(maximum)};
  return item;
}

std::string ioreg_document(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n" + entries +
         "\n</array>\n</plist>\n";
}

}  // namespace

// The loss is the missing share of the design capacity in percent: (5000 - 4300) / 5000 is 14. A
// battery above its design capacity gives 0, and so does a missing or zero design capacity.
TEST(BatteryLoss, FromCapacities) {
  struct Case {
    std::optional<std::int64_t> design, raw_max, max;
    float expected;
  };
  // The third value decides which capacity counts. Beside a raw 4300, a maximum of 100 is passed
  // over and the loss is 14, while 4000 is used and gives 20. When the raw value is 0 or negative
  // the maximum is used whatever its size: 50 of 5000 gives 99.
  const Case cases[] = {{5000, 4300, {}, 14.0f},  {5000, 5200, {}, 0.0f},   {5000, 4300, 100, 14.0f},
                        {5000, 0, 4300, 14.0f},   {5000, 4300, 4000, 20.0f}, {{}, 4300, {}, 0.0f},
                        {0, 4300, {}, 0.0f},      {5000, {}, {}, 0.0f},      {8790, 7356, 7356, 16.31f},
                        {3, 1, {}, 66.67f},       {5000, -10, 50, 99.0f}};
  for (const auto& c : cases) {
    BatteryInfoServiceModel model;
    model.design_capacity = c.design;
    model.apple_raw_max_capacity = c.raw_max;
    model.max_capacity = c.max;
    // An exact float comparison, so the result must be rounded to two decimals: 1434 / 8790 is
    // 16.314 percent and must come out as 16.31.
    EXPECT_EQ(model.get_loss_by_capacity(), c.expected)
        << c.design.value_or(-1) << " " << c.raw_max.value_or(-1) << " " << c.max.value_or(-1);
  }
}

TEST(BatteryHealth, SummaryAndMaximumCapacity) {
  BatteryInfoServiceModel model;
  model.design_capacity = 5000;
  model.apple_raw_max_capacity = 4300;
  using mac::services::battery_info::apply_battery_health;

  // Without a power item the loss is 0, not the 14 that the capacities would give.
  apply_battery_health(model, nullptr);
  EXPECT_EQ(model.health, EnumHealth::Unknown);
  EXPECT_EQ(model.loss, 0.0f);

  // A maximum without a health text is not enough to set the health.
  auto item = power_item({}, "87%");
  apply_battery_health(model, &item);
  EXPECT_EQ(model.health, EnumHealth::Unknown);

  item = power_item("Good", "87%");
  apply_battery_health(model, &item);
  EXPECT_EQ(model.health, EnumHealth::Healthy);
  EXPECT_EQ(model.loss, 13.0f);

  // With no stated maximum, the loss falls back to the capacities: 14.
  item = power_item("Check Battery", {});
  apply_battery_health(model, &item);
  EXPECT_EQ(model.health, EnumHealth::UnHealthy);
  EXPECT_EQ(model.loss, 14.0f);

  item = power_item("Normal", "101%");
  apply_battery_health(model, &item);
  EXPECT_EQ(model.loss, -1.0f);  // no lower bound on this path
  // Text that is no number gives 0; it does not fall back to the capacities as a missing value
  // does.
  item = power_item("Normal", "n/a");
  apply_battery_health(model, &item);
  EXPECT_EQ(model.loss, 0.0f);
  item = power_item("Normal", "NaN%");
  apply_battery_health(model, &item);
  // NaN never equals itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(*model.loss));
}

TEST(BatteryBridge, ReplyFields) {
  BatteryInfoServiceModel model;
  // A maximum of 100 is passed over for the raw 4300, and the charge likewise comes from the raw
  // 3600, not 85.
  model.max_capacity = 100;
  model.apple_raw_max_capacity = 4300;
  model.current_capacity = 85;
  model.apple_raw_current_capacity = 3600;
  model.is_charging = false;
  model.external_connected = true;
  model.loss = std::numeric_limits<float>::quiet_NaN();
  auto reply = bridge::battery_info_bridge::to_battery_info(model);
  EXPECT_EQ(reply.charge_capacity, 4300);
  EXPECT_EQ(reply.enter_charge, 3600);
  // External power alone makes this true, although is_charging is false.
  EXPECT_TRUE(reply.is_charging);
  EXPECT_EQ(reply.cycle_count, "0");
  EXPECT_EQ(reply.health, EnumHealth::Unknown);
  // JSON has no NaN, so the loss is written as null. An unknown health is written as -1.
  EXPECT_EQ(business_object::success_response(reply),
            "{\"data\":{\"capacity\":0,\"chargeCapacity\":4300,\"name\":\"\",\"cycleCount\":\"0\",\"enterCharge\":3600,"
            "\"isCharging\":true,\"serialNumber\":\"\",\"volta\":0,\"health\":-1,\"loss\":null},\"code\":200,"
            "\"resultMessage\":\"\"}");

  // Now the raw maximum is gone and the plain one is above 100, so both plain values are reported.
  model.max_capacity = 4300;
  model.apple_raw_max_capacity.reset();
  model.current_capacity = 4000;
  model.external_connected.reset();
  model.loss = 13.37f;
  reply = bridge::battery_info_bridge::to_battery_info(model);
  EXPECT_EQ(reply.charge_capacity, 4300);
  EXPECT_EQ(reply.enter_charge, 4000);
  EXPECT_FALSE(reply.is_charging);
  // The float must be written in its short form; widened to double as it stands, it would print as
  // 13.3699998 and further digits.
  EXPECT_EQ(record::to_json(reply)["loss"].dump(), "13.37");
}

TEST(BatteryProbe, NoBatteryAndEmptyArray) {
  kelvra_test::ProbeMachine machine;
  // No output at all and a list without entries fail with different messages. The charging query
  // answers false instead of passing on the error.
  machine.output("ioreg__-arn__AppleSmartBattery__-w0", "");
  auto result = mac::services::battery_info::BatteryInfoService::get_battery_info();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), general::VornError::custom("battery info is empty"));
  EXPECT_FALSE(bridge::battery_info_bridge::BatteryInfoBridge::get_battery_is_charging());

  machine.output("ioreg__-arn__AppleSmartBattery__-w0", ioreg_document(""));
  result = mac::services::battery_info::BatteryInfoService::get_battery_info();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), general::VornError::custom("info is empty"));
}

TEST(BatteryProbe, PowerProfileFailureLeavesHealthUnknown) {
  kelvra_test::ProbeMachine machine;
  // The Health entry "Warning" is there to be passed over: with the power profile failing, health
  // stays Unknown and the loss 0, yet the reading as a whole succeeds.
  machine.output("ioreg__-arn__AppleSmartBattery__-w0",
                 ioreg_document("<dict><key>DesignCapacity</key><integer>5000</integer>"
                                "<key>AppleRawMaxCapacity</key><integer>4300</integer>"
                                "<key>Health</key><string>Warning</string>"
                                "<key>ExternalConnected</key><true/></dict>"))
      .output("system_profiler__SPPowerDataType__-xml", "", 1);
  auto result = mac::services::battery_info::BatteryInfoService::get_battery_info();
  ASSERT_TRUE(result) << result.error().debug();
  EXPECT_EQ(result->health, EnumHealth::Unknown);
  EXPECT_EQ(result->loss, 0.0f);
  EXPECT_TRUE(bridge::battery_info_bridge::BatteryInfoBridge::get_battery_is_charging());

  // The battery item comes second, so it must be found by its name and not by its position. It
  // states no maximum, hence the loss of 14 from the capacities.
  machine.profiler("SPPowerDataType", kelvra_test::profiler_document(
                                          "<dict><key>_name</key><string>sppower_information</string></dict>"
                                          "<dict><key>_name</key><string>spbattery_information</string>"
                                          "<key>sppower_battery_health_info</key><dict>"
                                          "<key>sppower_battery_health</key><string>Good</string></dict></dict>"));
  result = mac::services::battery_info::BatteryInfoService::get_battery_info();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->health, EnumHealth::Healthy);
  EXPECT_EQ(result->loss, 14.0f);
}
