#pragma once
// The detailed, multi-line debug form of records and values used in log dumps:
//   HardwareInfoModel {
//       machine_name: Some(
//           "MacBook Pro",
//       ),
//   }
#include <charconv>
#include <cmath>
#include <string>

#include "general/debug_line.hpp"
#include "general/debug_text.hpp"
#include "record/record.hpp"

namespace app::record {

// Shortest digits of the value's own width (a float 13.37 stays 13.37, not
// 13.369999885559082); whole numbers keep a ".0".
template <class F>
std::string dump_floating(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, end);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

inline std::string dump_double(double value) { return dump_floating(value); }

template <class T>
std::string dump(const T& value);

namespace detail {
inline std::string nested(const std::string& inner) { return general::indent_continuation(inner); }
}  // namespace detail

// A record's dump under another record name (where the log names a record by the role it
// plays rather than by its type).
template <Record T>
std::string dump_as(std::string_view record_name, const T& value) {
  std::string out(record_name);
  bool any = false;
  for_each_field<T>([&](const auto& field) {
    if (!any) out += " {\n";
    any = true;
    out += "    ";
    out += field.name;
    out += ": " + detail::nested(dump(value.*(field.member))) + ",\n";
  });
  if (any) out += "}";
  return out;
}

template <class T>
std::string dump(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return general::quoted(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return dump_floating(value);
  } else if constexpr (TableEnum<T>) {
    return std::string(enum_name(value));
  } else if constexpr (is_optional<T>::value) {
    if (!value) return "None";
    return "Some(\n    " + detail::nested(dump(*value)) + ",\n)";
  } else if constexpr (is_vector<T>::value) {
    if (value.empty()) return "[]";
    std::string out = "[\n";
    for (const auto& item : value) out += "    " + detail::nested(dump(item)) + ",\n";
    return out + "]";
  } else if constexpr (Record<T>) {
    return dump_as(T::record_name, value);
  } else {
    static_assert(sizeof(T) == 0, "no dump form for this type");
  }
}

// One-line debug form of a record or value.
template <class T>
std::string dump_line(const T& value) {
  return general::one_line(dump(value));
}

}  // namespace app::record
