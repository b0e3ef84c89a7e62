/*
 * Converts between C++ values and JSON, choosing a branch from the static type at compile time.
 * Optionals, vectors and records recurse into their contents, so a nested record needs nothing
 * beyond its fields() table, which serves both directions. Writing has no error result, while
 * reading returns a Result and keeps the first failure, whose text travels up unchanged. A type
 * without a branch fails to compile.
 */
#pragma once
// JSON form of reply records and values: records become objects with their keys in
// declaration order, enumerations their signed integer, non-finite numbers null.
// Records can also be read back from JSON (command arguments).
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "general/decimal_text.hpp"
#include "general/result.hpp"
#include "record/record.hpp"

namespace app::record {

template <class T>
nlohmann::ordered_json to_json(const T& value) {
  using J = nlohmann::ordered_json;
  // JSON that is already built, such as the journal's session, goes in as it stands.
  if constexpr (std::is_same_v<T, J> || std::is_same_v<T, std::nullptr_t>) {
    return J(value);
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
    return J(value);
  } else if constexpr (std::is_integral_v<T>) {
    return J(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(value)) return J(nullptr);
    if constexpr (std::is_same_v<T, float>) {
      // A 32-bit value is written with its own shortest digits (13.37, not 13.369999885559082).
      char buf[64];
      // to_chars gives the shortest digits that read back as the same float, far fewer than 64
      // characters, so ec needs no test. Reading those digits as a double keeps them in the final
      // text, which a plain cast would not.
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
      return J(general::parse_double(std::string_view(buf, static_cast<std::size_t>(end - buf))).value_or(value));
    }
    return J(static_cast<double>(value));
  } else if constexpr (TableEnum<T>) {
    return J(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
  } else if constexpr (is_optional<T>::value) {
    if (!value) return J(nullptr);
    return to_json(*value);
  } else if constexpr (is_vector<T>::value) {
    J out = J::array();
    for (const auto& item : value) out.push_back(to_json(item));
    return out;
  } else if constexpr (Record<T>) {
    J out = J::object();
    // ordered_json keeps insertion order, which is what puts the keys in fields() order; two
    // fields with the same key would leave just the later value.
    for_each_field<T>([&](const auto& field) { out[std::string(field.key)] = to_json(value.*(field.member)); });
    return out;
  } else {
    static_assert(sizeof(T) == 0, "no JSON form for this type");
  }
}

namespace detail {
// The kind of a value only: a rejection never repeats what the page sent (it may be a
// password).
inline std::string json_kind(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "boolean";
    case nlohmann::json::value_t::string: return "string";
    case nlohmann::json::value_t::number_integer:
    // Both integer kinds share one name, because the parser picks between them by sign.
    case nlohmann::json::value_t::number_unsigned: return "integer";
    case nlohmann::json::value_t::number_float: return "floating point";
    case nlohmann::json::value_t::array: return "sequence";
    case nlohmann::json::value_t::object: return "map";
    default: return "value";
  }
}
inline std::string invalid_type(const nlohmann::json& j, std::string_view expected) {
  return "invalid type: " + json_kind(j) + ", expected " + std::string(expected);
}
}  // namespace detail

// Reads a value from JSON with strict kinds; the error text says what was wrong.
template <class T>
Result<T, std::string> from_json(const nlohmann::json& j) {
  using detail::invalid_type;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return Err{invalid_type(j, "a string")};
    return j.get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    // bool needs its own branch ahead of the integral one, as it is an integral type too: there,
    // true would be refused and 1 accepted.
    if (!j.is_boolean()) return Err{invalid_type(j, "a boolean")};
    return j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // form has its own range check. For an 8-bit signed T, 200 is above 127 and is refused instead
    // of wrapping.
    if (j.is_number_unsigned()) {
      auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        return Err{std::string("invalid value: integer out of range")};
      return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
      auto v = j.get<std::int64_t>();
      // The upper bound is compared as unsigned, so v > 0 is tested first; otherwise -1 would
      // become a huge number and fail for a signed T. For an unsigned T the minimum is 0, so -1 is
      // refused by the first test.
      if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
        return Err{std::string("invalid value: integer out of range")};
      return static_cast<T>(v);
    }
    return Err{invalid_type(j, "an integer")};
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return Err{invalid_type(j, "a number")};
    // Integers pass the number test as well, so 3 is read as 3.0.
    return j.get<T>();
  } else if constexpr (TableEnum<T>) {
    if (j.is_number_integer()) {
      auto v = j.get<std::int64_t>();
      // Only a value listed in the table is accepted, so an unlisted integer is not cast to an
      // enumerator.
      for (const auto& [name, e] : EnumTraits<T>::values)
        if (static_cast<std::int64_t>(e) == v) return e;
      return Err{std::string("invalid value: integer outside the enumeration")};
    }
    if (j.is_string()) {
      if (auto e = enum_from_name<T>(j.get<std::string>())) return *e;
      return Err{std::string("unknown variant of the enumeration")};
    }
    return Err{invalid_type(j, "an enumeration")};
  } else if constexpr (is_optional<T>::value) {
    // Null gives an empty optional; anything else must be valid for the inner type.
    if (j.is_null()) return T{};
    auto inner = from_json<typename T::value_type>(j);
    if (!inner) return Err{std::move(inner).error()};
    return T{std::move(inner).value()};
  } else if constexpr (is_vector<T>::value) {
    if (!j.is_array()) return Err{invalid_type(j, "a sequence")};
    T out;
    out.reserve(j.size());
    for (const auto& item : j) {
      auto v = from_json<typename T::value_type>(item);
      // One bad element rejects the whole list, and its message carries no index.
      if (!v) return Err{std::move(v).error()};
      out.push_back(std::move(v).value());
    }
    return out;
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return Err{invalid_type(j, std::string("struct ") + std::string(T::record_name))};
    T out{};
    std::string failure;
    for_each_field<T>([&](const auto& field) {
      // The callback returns nothing and so cannot end the walk; after a failure the remaining
      // fields are skipped here, which keeps the first message.
      if (!failure.empty()) return;
      using M = std::remove_reference_t<decltype(out.*(field.member))>;
      // Lookup goes from the field table to the object, so extra keys in the object go unnoticed
      // and cause no error.
      auto it = j.find(std::string(field.key));
      if (it == j.end()) {
        // An optional member may be left out and stays empty, while any other member is required
        // even if the struct gives it a default value.
        if constexpr (!is_optional<M>::value) failure = "missing field `" + std::string(field.key) + "`";
        return;
      }
      auto v = from_json<M>(*it);
      if (!v) {
        failure = std::move(v).error();
        return;
      }
      out.*(field.member) = std::move(v).value();
    });
    if (!failure.empty()) return Err{std::move(failure)};
    return out;
  } else {
    static_assert(sizeof(T) == 0, "no JSON reader for this type");
  }
}

}  // namespace app::record
