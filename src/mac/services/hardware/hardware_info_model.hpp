/*
 * Declares the record that one hardware item of the profiler document is read into, every field
 * optional so that a key the machine does not report stays absent.
 */
#pragma once
#include <optional>
#include <string>

#include "record/record.hpp"

namespace app::mac::services::hardware {

// One item of SPHardwareDataType.
struct HardwareInfoModel {
  KELVRA_RECORD(HardwareInfoModel)
  std::optional<std::string> machine_name;
  std::optional<std::string> serial_number;
  std::optional<std::string> machine_model;
  // Apple-silicon Macs report chip_type, Intel ones cpu_type and current_processor_speed, so code
  // that shows the processor has to cope with either side being absent.
  std::optional<std::string> chip_type;
  std::optional<std::string> current_processor_speed;
  std::optional<std::string> cpu_type;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(machine_name, "machine_name"),
                      KELVRA_FIELD(serial_number, "serial_number"),
                      KELVRA_FIELD(machine_model, "machine_model"),
                      KELVRA_FIELD(chip_type, "chip_type"),
                      KELVRA_FIELD(current_processor_speed, "current_processor_speed"),
                      KELVRA_FIELD(cpu_type, "cpu_type")};
  }
};

}  // namespace app::mac::services::hardware
