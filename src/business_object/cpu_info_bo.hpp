/*
 * Groups the processor's name, speed and core counts for a reply, with counts at zero until set.
 */
#pragma once
#include <cstdint>
#include <string>

#include "record/record.hpp"

namespace app::business_object {

struct CPUInfoBOModel {
  KELVRA_RECORD(CPUInfoBOModel)
  std::string name;
  // Speed is text, so it reaches JSON as a string while the counts are numbers.
  std::string speed;
  std::int32_t logic_cores = 0;
  std::int32_t thread_count = 0;
  std::int32_t gpu_cores = 0;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "name"), KELVRA_FIELD(speed, "speed"),
                      KELVRA_FIELD(logic_cores, "logicCores"), KELVRA_FIELD(thread_count, "threadCount"),
                      KELVRA_FIELD(gpu_cores, "gpuCores")};
  }
};

}  // namespace app::business_object
