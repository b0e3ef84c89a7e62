#pragma once
// The feature flags of the machine and the profiler records the feature probe reads.
#include <optional>
#include <string>
#include <vector>

#include "record/record.hpp"

namespace app::mac::services::supported {

// Which test items apply to the machine (the service's record; the reply is SupportedBOModel).
struct SupportedModel {
  KELVRA_RECORD(SupportedModel)
  bool monitor = true;
  bool keyboard = false;
  bool touch_screen = false;
  bool touch_panel = false;
  bool loud_speaker = true;
  bool mic = false;
  bool camera = false;
  bool fingerprint = false;
  bool usb_interface = true;
  bool touch_bar = false;
  bool wifi = true;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(monitor, "monitor"),           KELVRA_FIELD(keyboard, "keyboard"),
                      KELVRA_FIELD(touch_screen, "touch_screen"),  KELVRA_FIELD(touch_panel, "touch_panel"),
                      KELVRA_FIELD(loud_speaker, "loud_speaker"),  KELVRA_FIELD(mic, "mic"),
                      KELVRA_FIELD(camera, "camera"),             KELVRA_FIELD(fingerprint, "fingerprint"),
                      KELVRA_FIELD(usb_interface, "usb_interface"), KELVRA_FIELD(touch_bar, "touch_bar"),
                      KELVRA_FIELD(wifi, "wifi")};
  }
};

// One item of SPSPIDataType (the internal keyboard and trackpad on SPI machines).
struct SPIModel {
  KELVRA_RECORD(SPIModel)
  std::optional<std::string> name;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(name, "_name")}; }
};

// One item of SPCameraDataType.
struct CameraModel {
  KELVRA_RECORD(CameraModel)
  std::optional<std::string> name;
  std::optional<std::string> model_id;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"), KELVRA_FIELD(model_id, "spcamera_model-id")};
  }
};

// One audio device, under the first item of SPAudioDataType.
struct AudioModel {
  KELVRA_RECORD(AudioModel)
  std::optional<std::string> default_input;
  std::optional<std::string> transport;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(default_input, "coreaudio_default_audio_input_device"),
                      KELVRA_FIELD(transport, "coreaudio_device_transport")};
  }
};

// The first item of SPAudioDataType: the audio devices.
struct AudioItemModel {
  KELVRA_RECORD(AudioItemModel)
  std::optional<std::vector<AudioModel>> devices;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(devices, "_items")}; }
};

}  // namespace app::mac::services::supported
