/*
 * Turns the fact replies into the labelled lines of the panel, each with its rows of text, colours
 * and tags. build_display_lines hands the stored reply, or the whole Facts where it matters
 * whether a command returned, to one small builder per line. The builders read members through the
 * as_* readers, which take a null reply or a missing member as absent, so a failed fact ends as a
 * line without rows instead of an error. They share no state and do not depend on each other's
 * order.
 */
#include "report/display_lines.hpp"

#include <cstdio>

#include "general/text.hpp"
#include "report/display_values.hpp"
#include "report/lock_status_line.hpp"

namespace app::report {
namespace {

using Parts = std::vector<std::optional<std::string>>;

// Parts separated by one space each; absent or empty parts leave nothing.
std::string join_parts(const Parts& parts) {
  std::string out;
  for (const auto& part : parts) {
    // A space goes in only between two parts that are kept, so absent, "A", empty, "B" gives "A B"
    // with no stray blanks.
    if (!part || part->empty()) continue;
    if (!out.empty()) out += ' ';
    out += *part;
  }
  return out;
}

LineText plain(std::string text, Colour colour = Colour::Plain) { return LineText{{std::move(text), colour}, {}, {}}; }

// At most one row. An absent or empty text gives no row at all, which is what leaves the line
// blank while its label stays.
std::vector<LineText> single(const std::optional<std::string>& text, Colour colour = Colour::Plain) {
  if (!text || text->empty()) return {};
  return {plain(*text, colour)};
}

// A code outside the table gives no text, and health_tags then shows no tag. wear_texts
// dereferences the result for -1 unchecked, so that case has to stay.
std::optional<std::string> health_text(int health) {
  switch (health) {
    case -1: return "未知";
    case 0: return "损坏";
    case 1: return "健康";
    case 2: return "警告";
    case 3: return "人工判断";
    default: return std::nullopt;
  }
}

// Codes -1, 2 and 3 all end as Warning. Unknown codes would too, but health_tags drops them before
// asking for a colour.
Colour health_colour(int health) {
  if (health == 0) return Colour::Error;
  if (health == 1) return Colour::Success;
  return Colour::Warning;
}

std::vector<ColouredText> health_tags(const std::optional<double>& health) {
  if (!health) return {};
  const auto text = health_text(static_cast<int>(*health));
  // The cast cuts off fractions, so the value is compared with its whole part: 1.5 would find the
  // text of 1, but 1.5 != 1 and no tag is shown.
  if (!text || *health != static_cast<int>(*health)) return {};
  return {{*text, health_colour(static_cast<int>(*health))}};
}

// Compared as doubles without a cast, so a fractional or unlisted type yields no text and
// join_parts leaves it out of the row.
std::optional<std::string> disk_type_text(const std::optional<double>& type) {
  if (!type) return std::nullopt;
  if (*type == -1) return "未知";
  if (*type == 0) return "机械硬盘";
  if (*type == 1) return "固态硬盘";
  if (*type == 2) return "混合硬盘";
  return std::nullopt;
}

std::optional<std::string> card_type_text(const std::optional<double>& type) {
  if (!type) return std::nullopt;
  if (*type == -1) return "未知";
  if (*type == 0) return "集成显卡";
  if (*type == 1) return "独立显卡";
  return std::nullopt;
}

// The objects of a list reply.
std::vector<const nlohmann::json*> list_items(const nlohmann::json* data) {
  // The pointers refer into the reply itself and stay valid only while that reply lives unchanged;
  // the builders use them at once and keep none. A null or non-array reply gives an empty list,
  // and elements that are not objects are skipped.
  std::vector<const nlohmann::json*> items;
  if (!data || !data->is_array()) return items;
  for (const auto& item : *data)
    if (item.is_object()) items.push_back(&item);
  return items;
}

using general::lower;

// Either a name or a core count is enough for a text. Thread and GPU counts are added only when
// present and not zero: name "X", 8 cores, 8 threads and 10 GPU cores give "X (8核 + 8线程 + 10核)".
std::optional<std::string> processor_text(const nlohmann::json* cpu) {
  const auto name = as_text(cpu, "name");
  const auto cores = as_number(cpu, "logicCores");
  if (!name && !cores) return std::nullopt;
  const auto threads = as_number(cpu, "threadCount");
  const auto gpu = as_number(cpu, "gpuCores");
  std::string text = name.value_or("") + " (" + (cores ? decimal_text(*cores) : "") + "核";
  if (threads && *threads != 0) text += " + " + decimal_text(*threads) + "线程";
  if (gpu && *gpu != 0) text += " + " + decimal_text(*gpu) + "核";
  return text + ")";
}

std::optional<std::string> total_memory(const nlohmann::json* memory) {
  const auto modules = list_items(memory);
  // An absent or empty list must give a blank line; without this check the sum below would be
  // shown as "0GB".
  if (!memory || !memory->is_array() || memory->empty()) return std::nullopt;
  double total = 0;
  // A module without a readable size counts as 0, so sizes 8, absent and 8 still total "16GB".
  for (const auto* module : modules) total += as_number(module, "size").value_or(0);
  return add_unit(total, "GB", true);
}

std::vector<LineText> memory_texts(const nlohmann::json* memory) {
  std::vector<LineText> texts;
  for (const auto* module : list_items(memory)) {
    // Size keeps a zero and is shown as "0GB", while a speed of 0 is dropped. A module with
    // nothing readable gets no row.
    const std::string line = join_parts({as_text(module, "name"), as_text(module, "manufacturer"),
                                         as_text(module, "memoryType"), add_unit(as_number(module, "size"), "GB", true),
                                         add_unit(as_number(module, "speed"), "MHz")});
    if (!line.empty()) texts.push_back(plain(line));
  }
  return texts;
}

std::vector<LineText> disk_texts(const nlohmann::json* disks) {
  std::vector<LineText> texts;
  for (const auto* disk : list_items(disks)) {
    const auto hours = as_number(disk, "powerHours");
    const auto type = as_number(disk, "diskType");
    const auto name = as_text(disk, "name");
    // Hours appear only above zero. Unlike in memory_texts, the row is added even when this text
    // comes out empty, since a suffix or tag may still follow.
    LineText text = plain(join_parts({add_unit(as_number(disk, "size"), "GB", true), disk_type_text(type), name,
                                      hours && *hours > 0 ? std::optional<std::string>("通电时间：" +
                                                                                       decimal_text(*hours) + "小时")
                                                          : std::nullopt}));
    // The match ignores case and may sit anywhere in the name. A disk without a name counts as not
    // matching and gets the suffix too.
    if (lower(name.value_or("")).find("apple") == std::string::npos)
      text.suffix = ColouredText{"（第三方硬盘）", Colour::Warning};
    // An absent type never equals 0, so the health tag is limited to disks that report type 0.
    if (type == 0) text.tags = health_tags(as_number(disk, "health"));
    texts.push_back(std::move(text));
  }
  return texts;
}

std::vector<LineText> graphics_texts(const nlohmann::json* cards) {
  std::vector<LineText> texts;
  for (const auto* card : list_items(cards)) {
    const auto type = as_number(card, "cardType");
    // Size and health are shown for type 1 alone. For the other types, or an absent one, both are
    // left out even if the reply carries them.
    const bool discrete = type == 1;
    LineText text = plain(join_parts({card_type_text(type), as_text(card, "name"),
                                      discrete ? add_unit(as_number(card, "size"), "GB") : std::nullopt}));
    if (discrete) text.tags = health_tags(as_number(card, "health"));
    texts.push_back(std::move(text));
  }
  return texts;
}

// With nothing readable this is an empty string, not an absent value; single turns either into a
// blank line. The size is read as text, so the number 27 and the string "27" both give "27英寸". The
// measurements need both sides present and non-zero.
std::optional<std::string> monitor_text(const nlohmann::json* monitor) {
  const auto size = as_text(monitor, "size");
  const auto horizontal = as_number(monitor, "horizontalDisplaySize");
  const auto vertical = as_number(monitor, "verticalDisplaySize");
  return join_parts({as_text(monitor, "name"), size && !size->empty() ? std::optional(*size + "英寸") : std::nullopt,
                     as_text(monitor, "resolution"),
                     horizontal && vertical && *horizontal != 0 && *vertical != 0
                         ? std::optional(decimal_text(*horizontal) + "cm*" + decimal_text(*vertical) + "cm")
                         : std::nullopt});
}

std::vector<LineText> memory_card_texts(const Facts& facts) {
  if (!facts.returned("get_sd_card_is_removed")) return {};
  // The reply is itself the boolean, not an object holding one. Only a returned true gives the
  // green row; a returned reply of another kind falls through to the red one.
  if (as_boolean(facts.data("get_sd_card_is_removed")) == true) return {plain("SD卡已拔出", Colour::Success)};
  return {plain("SD卡未拔出", Colour::Error)};
}

std::vector<LineText> capacity_texts(const Facts& facts) {
  const nlohmann::json* battery = facts.data("get_battery_info");
  const auto capacity = as_number(battery, "capacity");
  if (!facts.returned("get_battery_info") || !capacity) return {};
  // A capacity of 0 is still a reading and is shown as "0mAh"; only an absent one leaves the line
  // blank.
  LineText text = plain(decimal_text(*capacity) + "mAh");
  if (as_number(battery, "health") == 0) text.tags.push_back({"建议维修", Colour::Error});
  return {text};
}

std::vector<LineText> wear_texts(const Facts& facts) {
  const nlohmann::json* battery = facts.data("get_battery_info");
  const auto loss = as_number(battery, "loss");
  if (!loss) return {};
  // Without the power profile the probe reports health -1 and a wear of 0, which is no reading.
  if (as_number(battery, "health") == -1) return {plain(*health_text(-1), health_colour(-1))};
  char level[64];
  std::snprintf(level, sizeof level, "%.2f%%", *loss);
  // The colour follows the unrounded value and 30 itself still passes: 30 is green, while 30.004
  // prints as "30.00%" in red.
  return {plain(level, *loss > 30 ? Colour::Error : Colour::Success)};
}

// The state read with the battery at start, as the panel first shows it (the separate
// charging reading only replaces it on a refresh).
std::vector<LineText> charging_texts(const Facts& facts) {
  if (!facts.returned("get_battery_info")) return {};
  // Three outcomes: an absent or non-boolean member equals neither true nor false and reaches the
  // warning row below.
  const auto charging = as_boolean(facts.data("get_battery_info"), "isCharging");
  if (charging == true) return {plain("充电中", Colour::Success)};
  if (charging == false) return {plain("未充电", Colour::Error)};
  return {plain("未检测到", Colour::Warning)};
}

}  // namespace

// The list order is the display order, and the last value of each entry picks the card. Every line
// is returned even when it has no rows, so callers get the same labels whatever failed. One
// battery reply feeds four lines and one memory reply feeds two, so a change to either reply's
// members touches several builders.
std::vector<DisplayLine> build_display_lines(const Facts& facts) {
  std::vector<DisplayLine> lines = {
      {"序列号", single(as_text(facts.data("get_device_info"), "serialNumber")), 1},
      {std::string(kLockStatusLabel), lock_status_texts(facts.data("get_lock_status")), 1},
      {"系统版本", single(as_text(facts.data("get_os_info"), "OSVersion")), 1},
      {"处理器", single(processor_text(facts.data("get_cpu_info"))), 1},
      {"总内存", single(total_memory(facts.data("get_memory_info"))), 1},
      {"内存明细", memory_texts(facts.data("get_memory_info")), 1},
      {"硬盘", disk_texts(facts.data("get_disk_info")), 1},
      {"显卡", graphics_texts(facts.data("get_graphics_card")), 1},
      {"显示器", single(monitor_text(facts.data("get_monitor_info"))), 1},
      {"内存卡", memory_card_texts(facts), 2},
      {"电池循环", single(as_text(facts.data("get_battery_info"), "cycleCount")), 2},
      {"电池容量", capacity_texts(facts), 2},
      {"电池损耗", wear_texts(facts), 2},
      {"充电状态", charging_texts(facts), 2},
      {"WIFI", single(as_text(facts.data("get_wifi_info"), "name")), 2},
      {"蓝牙", single(as_text(facts.data("get_bluetooth_info"), "name")), 2},
  };
  return lines;
}

}  // namespace app::report
