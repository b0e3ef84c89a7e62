/*
 * Turns a PlistNode tree into a C++ value whose type is chosen at compile time. decode_plist is
 * one template: its if constexpr chain picks the branch for T, and the optional, vector and record
 * branches call it again for the inner type. The first failure travels up through those calls as a
 * plain string, so a caller gets either a complete value or an error and no half-filled result.
 * Records drive the process through their fields() tuple.
 */
#pragma once
// Decoding of property-list nodes into typed records, strictly: a present key of the
// wrong kind fails the whole document; keys a record does not declare are skipped;
// a non-optional field that is missing fails with "missing field"; a key seen twice
// fails with "duplicate field".
#include <cstdint>
#include <limits>
#include <string>

#include "general/result.hpp"
#include "mac/utils/plist_node.hpp"
#include "record/record.hpp"

namespace app::mac::utils {

// "integer `5`", "map", ... as used in decoding errors.
std::string plist_kind(const PlistNode& node);

namespace detail {
inline std::string invalid_type(const PlistNode& node, std::string_view expected) {
  return "invalid type: " + plist_kind(node) + ", expected " + std::string(expected);
}
}  // namespace detail

template <class T>
Result<T, std::string> decode_plist(const PlistNode& node) {
  using K = PlistNode::Kind;
  using record::is_optional;
  using record::is_vector;
  if constexpr (std::is_same_v<T, std::string>) {
    if (node.kind != K::String) return Err{detail::invalid_type(node, "a string")};
    return node.text;
  } else if constexpr (std::is_same_v<T, bool>) {
    // This branch has to stand before the integral one, because std::is_integral_v<bool> is true
    // and a bool would otherwise be read from an <integer>.
    if (node.kind != K::Boolean) return Err{detail::invalid_type(node, "a boolean")};
    return node.boolean;
  } else if constexpr (std::is_integral_v<T>) {
    if (node.kind != K::Integer) return Err{detail::invalid_type(node, "an integer")};
    // A value above INT64_MAX fits only a 64-bit unsigned type. Others are compared with the
    // minimum as signed and with the maximum as unsigned, so that the maximum of a uint64_t does
    // not turn into -1. For uint8_t, 300 passes the minimum but fails 300 <= 255, and -1 fails the
    // minimum of 0.
    const bool fits = node.integer_is_large_unsigned
                          ? std::is_unsigned_v<T> && sizeof(T) == 8
                          : node.integer >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                (node.integer <= 0 || static_cast<std::uint64_t>(node.integer) <=
                                                          static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
    if (!fits) return Err{"invalid value: " + plist_kind(node) + ", out of range"};
    // For a large unsigned value the cast restores the number from its bits: a stored -1 becomes
    // 18446744073709551615.
    return static_cast<T>(node.integer);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (node.kind == K::Real) return static_cast<T>(node.real);
    // A whole number is accepted for a floating-point field. The large form goes through uint64_t
    // first, or it would come out negative.
    if (node.kind == K::Integer)
      return node.integer_is_large_unsigned ? static_cast<T>(static_cast<std::uint64_t>(node.integer))
                                            : static_cast<T>(node.integer);
    return Err{detail::invalid_type(node, "a number")};
  } else if constexpr (record::TableEnum<T>) {
    if (node.kind == K::String) {
      if (auto e = record::enum_from_name<T>(node.text)) return *e;
      return Err{"unknown variant `" + node.text + "`"};
    }
    // Negative, large and unmatched positions all fall through to the "expected variant index"
    // error below.
    if (node.kind == K::Integer && !node.integer_is_large_unsigned && node.integer >= 0) {
      if (auto e = record::enum_from_position<T>(static_cast<std::uint64_t>(node.integer))) return *e;
    }
    if (node.kind == K::Integer) return Err{"invalid value: " + plist_kind(node) + ", expected variant index"};
    return Err{detail::invalid_type(node, "an enumeration")};
  } else if constexpr (is_optional<T>::value) {
    // Absence is handled by the record branch, so a node that is present must decode as the inner
    // type; a wrong kind does not become an empty optional.
    auto inner = decode_plist<typename T::value_type>(node);
    if (!inner) return Err{std::move(inner).error()};
    return T{std::move(inner).value()};
  } else if constexpr (is_vector<T>::value) {
    if (node.kind != K::Array) return Err{detail::invalid_type(node, "a sequence")};
    T out;
    out.reserve(node.children.size());
    for (const auto& child : node.children) {
      auto v = decode_plist<typename T::value_type>(child);
      if (!v) return Err{std::move(v).error()};
      out.push_back(std::move(v).value());
    }
    return out;
  } else if constexpr (record::Record<T>) {
    if (node.kind != K::Dict)
      return Err{detail::invalid_type(node, std::string("struct ") + std::string(T::record_name))};
    constexpr std::size_t field_count = std::tuple_size_v<decltype(T::fields())>;
    // One flag per field in declaration order; the size is at least one because C++ has no
    // zero-length arrays.
    bool seen[field_count > 0 ? field_count : 1] = {};
    T out{};
    std::string failure;
    for (std::size_t k = 0; k < node.keys.size() && failure.empty(); ++k) {
      const std::string_view key = node.keys[k];
      std::size_t index = 0;
      record::for_each_field<T>([&](const auto& field) {
        // Counted before the early return, so that my_index stays the field's position even when
        // fields are skipped.
        const std::size_t my_index = index++;
        if (!failure.empty() || field.key != key) return;
        if (seen[my_index]) {
          failure = "duplicate field `" + std::string(field.key) + "`";
          return;
        }
        seen[my_index] = true;
        using M = std::remove_reference_t<decltype(out.*(field.member))>;
        auto v = decode_plist<M>(node.children[k]);
        if (!v) failure = std::move(v).error();
        else out.*(field.member) = std::move(v).value();
      });
    }
    if (!failure.empty()) return Err{std::move(failure)};
    std::size_t index = 0;
    // Second pass, for fields no key has set. An absent optional keeps its value from T{}, and the
    // first missing field in visiting order is the one reported.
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
