/*
 * Carries one flag per test item to the page. SupportedBridge fills it by copying from the
 * service's record by name, so the names have to stay in step with that record. Flags start false,
 * so an item that was not set reads as not supported.
 */
#pragma once
// Data of get_supported_features.
#include "record/record.hpp"

namespace app::business_object {

struct SupportedBOModel {
  KELVRA_RECORD(SupportedBOModel)
  bool monitor = false;
  bool keyboard = false;
  bool touch_screen = false;
  bool touch_panel = false;
  bool loud_speaker = false;
  bool mic = false;
  bool camera = false;
  bool fingerprint = false;
  bool usb_interface = false;
  bool touch_bar = false;
  bool wifi = false;
  static constexpr auto fields() {
    // The JSON writer walks only this table, so a new flag must be listed here as well or it will
    // not reach the page.
    return std::tuple{KELVRA_FIELD(monitor, "monitor"),           KELVRA_FIELD(keyboard, "keyboard"),
                      KELVRA_FIELD(touch_screen, "touchScreen"),  KELVRA_FIELD(touch_panel, "touchPanel"),
                      KELVRA_FIELD(loud_speaker, "loudSpeaker"),  KELVRA_FIELD(mic, "mic"),
                      KELVRA_FIELD(camera, "camera"),             KELVRA_FIELD(fingerprint, "fingerprint"),
                      KELVRA_FIELD(usb_interface, "usbInterface"), KELVRA_FIELD(touch_bar, "touchBar"),
                      KELVRA_FIELD(wifi, "wifi")};
  }
};

}  // namespace app::business_object
