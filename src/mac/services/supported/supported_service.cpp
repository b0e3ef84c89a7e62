#include "mac/services/supported/supported_service.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "general/debug_line.hpp"
#include "general/log.hpp"
#include "general/text.hpp"
#include "mac/services/fingerprint/fingerprint_info_service.hpp"
#include "mac/services/usb/usb_info_service.hpp"
#include "mac/utils/probe_timing.hpp"
#include "mac/utils/profiler.hpp"
#include "mac/utils/run_tool.hpp"
#include "record/record_dump.hpp"

namespace app::mac::services::supported {
namespace {

using general::contains;
using general::lower;

// The first element's items of a document; empty when it cannot be read.
template <class T>
std::vector<T> first_items_or_empty(std::string_view document) {
  auto parsed = utils::parse_plist<std::vector<utils::XMLModel<T>>>(document);
  if (!parsed || parsed->empty()) return {};
  return std::move(parsed->front().items);
}

// A profiler read logged as "<label><document>"; a tool that fails gives no items (and no
// log line: its output never arrived).
template <class T>
std::vector<T> profiler_items_or_empty(std::string_view data_type, std::string_view label) {
  const auto output = utils::run_profiler_labelled(data_type, label, kModule);
  if (!output) return {};
  return first_items_or_empty<T>(*output);
}

bool has_touch_bar() {
  auto output = utils::run_pipeline({"ioreg", {"-rn", "IOSurfaceRootUserClient"}}, {"grep", {"TouchBarServer"}});
  const std::string text = output ? *output : std::string();
  log::info(kModule, "Touch Bar Info: " + text);
  return !text.empty();
}

void read_spi_inputs(SupportedModel& model) {
  for (const auto& device : profiler_items_or_empty<SPIModel>("SPSPIDataType", "SPI: ")) {
    const std::string name = lower(device.name.value_or(""));
    if (!contains(name, "internal")) continue;
    if (contains(name, "keyboard")) model.keyboard = true;
    if (contains(name, "trackpad")) model.touch_panel = true;
  }
}

// Machines with a T2 chip attach the internal keyboard and trackpad to its USB bus.
void read_t2_usb_inputs(SupportedModel& model) {
  const auto buses = usb::USBInfoService::get_all_usb_info();
  if (!buses) {
    log::error(kModule, "USBInfoService error: " + general::error_line(buses.error()));
    return;
  }
  log::info(kModule, "SPUSBDataType: " + record::dump_line(*buses));
  for (const auto& bus : *buses) {
    if (!bus.is_t2_bus() || !bus.items) continue;
    for (const auto& device : *bus.items) {
      const std::string name = lower(device.name.value_or(""));
      if (contains(name, "keyboard")) model.keyboard = true;
      if (contains(name, "trackpad")) model.touch_panel = true;
    }
  }
}

bool has_camera() {
  auto output = utils::run_tool({"system_profiler", {"SPCameraDataType", "-xml"}});
  const std::string text = output ? *output : std::string();
  log::info(kModule, "Camera: " + text);
  return camera_in_output(text);
}

bool has_builtin_default_microphone() {
  const auto items = profiler_items_or_empty<AudioItemModel>("SPAudioDataType", "Audio: ");
  if (items.empty() || !items.front().devices) return false;
  const auto& devices = *items.front().devices;
  return std::any_of(devices.begin(), devices.end(), [](const AudioModel& device) {
    return contains(lower(device.transport.value_or("")), "builtin") &&
           contains(lower(device.default_input.value_or("")), "yes");
  });
}

}  // namespace

bool camera_in_output(std::string_view output) {
  std::string_view document = output;
  if (!document.starts_with("<?xml")) {
    // A warning line may precede the document.
    const std::size_t line_end = document.find('\n');
    document = line_end == std::string_view::npos ? std::string_view{} : document.substr(line_end + 1);
  }
  const auto cameras = first_items_or_empty<CameraModel>(document);
  return std::any_of(cameras.begin(), cameras.end(), [](const CameraModel& camera) {
    for (const auto& text : {camera.name, camera.model_id}) {
      const std::string name = lower(text.value_or(""));
      if (contains(name, "facetime") || contains(name, "isight")) return true;
    }
    return false;
  });
}

SupportedModel SupportedService::get_supported_features() {
  // The checks read different tools and wait on nothing of each other: they overlap.
  auto fingerprint = utils::start_probe_part(fingerprint::FingerprintInfoService::is_fingerprint_available);
  auto touch_bar = utils::start_probe_part(has_touch_bar);
  auto camera = utils::start_probe_part(has_camera);
  auto mic = utils::start_probe_part(has_builtin_default_microphone);
  SupportedModel model;
  read_spi_inputs(model);
  if (!model.keyboard || !model.touch_panel) read_t2_usb_inputs(model);
  model.fingerprint = fingerprint.get();
  model.touch_bar = touch_bar.get();
  model.camera = camera.get();
  model.mic = mic.get();
  return model;
}

}  // namespace app::mac::services::supported
