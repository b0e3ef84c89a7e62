// Video memory of a graphics processor, from the profiler's "<n> MB" / "<n> GB" texts.
#include "mac/services/graphics/graphics_models.hpp"
#include "mac/utils/text_numbers.hpp"

namespace app::mac::services::graphics {

std::int32_t GraphicsInfoItemModel::get_size() const {
  std::string text = "0";
  if (spdisplays_vram) text = *spdisplays_vram;
  if (spdisplays_vram_shared) text = *spdisplays_vram_shared;
  if (utils::contains(text, " MB")) return utils::parse_i32(utils::remove_all(text, " MB")).value_or(0) / 1024;
  if (utils::contains(text, " GB")) return utils::parse_i32(utils::remove_all(text, " GB")).value_or(0);
  return 0;
}

}  // namespace app::mac::services::graphics
