#pragma once
// One declaration per record drives property-list decoding, the multi-line log dump
// and the JSON form. A record lists its fields once:
//
//   struct OSInfoModel {
//     KELVRA_RECORD(OSInfoModel)
//     std::optional<std::string> os_version;
//     static constexpr auto fields() { return std::tuple{KELVRA_FIELD(os_version, "os_version")}; }
//   };
//
// The first argument of KELVRA_FIELD is the field name shown in dumps; the second is the
// key in property lists and in JSON. Fields are dumped and encoded in declaration order.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace app::record {

template <class Owner, class Member>
struct Field {
  std::string_view name;
  std::string_view key;
  Member Owner::*member;
};

template <class T>
concept Record = requires {
  T::fields();
  T::record_name;
};

// Enumerations carried by records: a table of names and signed values; the table's
// position of a name is also accepted when decoding.
template <class E>
struct EnumTraits;  // specialise with: static constexpr std::array<std::pair<std::string_view, E>, N> values;

template <class E>
concept TableEnum = std::is_enum_v<E> && requires { EnumTraits<E>::values; };

template <TableEnum E>
constexpr std::string_view enum_name(E value) {
  for (const auto& [name, v] : EnumTraits<E>::values)
    if (v == value) return name;
  return "?";
}

template <TableEnum E>
constexpr std::optional<E> enum_from_name(std::string_view name) {
  for (const auto& [n, v] : EnumTraits<E>::values)
    if (n == name) return v;
  return std::nullopt;
}

template <TableEnum E>
constexpr std::optional<E> enum_from_position(std::uint64_t position) {
  if (position >= EnumTraits<E>::values.size()) return std::nullopt;
  return EnumTraits<E>::values[position].second;
}

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};

// Calls fn(field) for every field of a record, in order.
template <Record T, class Fn>
constexpr void for_each_field(Fn&& fn) {
  std::apply([&](const auto&... field) { (fn(field), ...); }, T::fields());
}

}  // namespace app::record

#define KELVRA_RECORD(Type)  \
  using Self = Type;         \
  static constexpr std::string_view record_name = #Type;

#define KELVRA_FIELD(member, key) \
  ::app::record::Field<Self, decltype(Self::member)> { #member, key, &Self::member }
