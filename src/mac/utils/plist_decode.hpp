#pragma once
// Decoding of property-list nodes into typed records, strictly: a present key of the
// wrong kind fails the whole document; keys a record does not declare are skipped;
// a non-optional field that is missing fails with "missing field"; a key seen twice
// fails with "duplicate field".
#include <plist/plist.h>

#include <cstdint>
#include <limits>
#include <string>

#include "general/result.hpp"
#include "record/record.hpp"

namespace app::mac::utils {

std::string plist_kind(plist_t node);

namespace detail {
inline std::string invalid_type(plist_t node, std::string_view expected) {
  return "invalid type: " + plist_kind(node) + ", expected " + std::string(expected);
}
std::uint64_t uint_value(plist_t node);
std::string string_value(plist_t node);
}  // namespace detail

template <class T>
Result<T, std::string> decode_plist(plist_t node);

template <class T>
Result<T, std::string> decode_plist(plist_t node) {
  using record::is_optional;
  using record::is_vector;
  const plist_type type = plist_get_node_type(node);
  if constexpr (std::is_same_v<T, std::string>) {
    if (type != PLIST_STRING) return Err{detail::invalid_type(node, "a string")};
    return detail::string_value(node);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (type != PLIST_BOOLEAN) return Err{detail::invalid_type(node, "a boolean")};
    std::uint8_t v = 0;
    plist_get_bool_val(node, &v);
    return v != 0;
  } else if constexpr (std::is_integral_v<T>) {
    if (type != PLIST_UINT) return Err{detail::invalid_type(node, "an integer")};
    // Property lists store integers as 64-bit two's complement values.
    const auto raw = static_cast<std::int64_t>(detail::uint_value(node));
    if (raw < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (raw > 0 && static_cast<std::uint64_t>(raw) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
      return Err{"invalid value: integer `" + std::to_string(raw) + "`, out of range"};
    return static_cast<T>(raw);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (type == PLIST_REAL) {
      double v = 0;
      plist_get_real_val(node, &v);
      return static_cast<T>(v);
    }
    if (type == PLIST_UINT) return static_cast<T>(static_cast<std::int64_t>(detail::uint_value(node)));
    return Err{detail::invalid_type(node, "a number")};
  } else if constexpr (record::TableEnum<T>) {
    if (type == PLIST_STRING) {
      const std::string name = detail::string_value(node);
      if (auto e = record::enum_from_name<T>(name)) return *e;
      return Err{"unknown variant `" + name + "`"};
    }
    if (type == PLIST_UINT) {
      if (auto e = record::enum_from_position<T>(detail::uint_value(node))) return *e;
      return Err{"invalid value: integer `" + std::to_string(detail::uint_value(node)) + "`, expected variant index"};
    }
    return Err{detail::invalid_type(node, "an enumeration")};
  } else if constexpr (is_optional<T>::value) {
    auto inner = decode_plist<typename T::value_type>(node);
    if (!inner) return Err{std::move(inner).error()};
    return T{std::move(inner).value()};
  } else if constexpr (is_vector<T>::value) {
    if (type != PLIST_ARRAY) return Err{detail::invalid_type(node, "a sequence")};
    const std::uint32_t size = plist_array_get_size(node);
    T out;
    out.reserve(size);
    for (std::uint32_t i = 0; i < size; ++i) {
      auto v = decode_plist<typename T::value_type>(plist_array_get_item(node, i));
      if (!v) return Err{std::move(v).error()};
      out.push_back(std::move(v).value());
    }
    return out;
  } else if constexpr (record::Record<T>) {
    if (type != PLIST_DICT) return Err{detail::invalid_type(node, std::string("struct ") + std::string(T::record_name))};
    constexpr std::size_t field_count = std::tuple_size_v<decltype(T::fields())>;
    bool seen[field_count > 0 ? field_count : 1] = {};
    T out{};
    std::string failure;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    for (;;) {
      char* key = nullptr;
      plist_t value = nullptr;
      plist_dict_next_item(node, iter, &key, &value);
      if (!key) break;
      const std::string_view key_view(key);
      std::size_t index = 0;
      record::for_each_field<T>([&](const auto& field) {
        const std::size_t my_index = index++;
        if (!failure.empty() || field.key != key_view) return;
        if (seen[my_index]) {
          failure = "duplicate field `" + std::string(field.key) + "`";
          return;
        }
        seen[my_index] = true;
        using M = std::remove_reference_t<decltype(out.*(field.member))>;
        auto v = decode_plist<M>(value);
        if (!v) failure = std::move(v).error();
        else out.*(field.member) = std::move(v).value();
      });
      std::free(key);
      if (!failure.empty()) break;
    }
    std::free(iter);
    if (!failure.empty()) return Err{std::move(failure)};
    std::size_t index = 0;
    record::for_each_field<T>([&](const auto& field) {
      const std::size_t my_index = index++;
      using M = std::remove_reference_t<decltype(out.*(field.member))>;
      if constexpr (!is_optional<M>::value) {
        if (failure.empty() && !seen[my_index]) failure = "missing field `" + std::string(field.key) + "`";
      }
    });
    if (!failure.empty()) return Err{std::move(failure)};
    return out;
  } else {
    static_assert(sizeof(T) == 0, "no property-list reader for this type");
  }
}

}  // namespace app::mac::utils
