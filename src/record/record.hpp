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

namespace detail {

// Converts to any member type; used only in unevaluated brace-initialisation.
struct AnyMember {
  template <class T>
  operator T&() const&&;  // NOLINT: only declared, never called
};

template <class T, class... Args>
concept BraceInitialisable = requires { T{std::declval<Args>()...}; };

template <class T, class... Args>
constexpr std::size_t count_members() {
  if constexpr (BraceInitialisable<T, Args..., AnyMember>) {
    return count_members<T, Args..., AnyMember>();
  } else {
    return sizeof...(Args);
  }
}

}  // namespace detail

// The number of data members of an aggregate record.
template <class T>
constexpr std::size_t member_count() {
  return detail::count_members<T>();
}

template <Record T>
constexpr std::size_t field_count() {
  return std::tuple_size_v<decltype(T::fields())>;
}

// True when the record's field list names each of its data members exactly once.
template <Record T>
constexpr bool fields_cover_members() {
  if (member_count<T>() != field_count<T>()) return false;
  bool distinct = true;
  std::apply(
      [&](const auto&... a) {
        auto check = [&](const auto& field) {
          std::size_t same = 0;
          ((same += (a.name == field.name) ? 1 : 0), ...);
          if (same != 1) distinct = false;
        };
        (check(a), ...);
      },
      T::fields());
  return distinct;
}

// Calls fn(field) for every field of a record, in order.
// Every record is walked through here (decoding, dumps, JSON), so a field list that misses a
// member, or names one twice, stops the build.
template <Record T, class Fn>
constexpr void for_each_field(Fn&& fn) {
  static_assert(fields_cover_members<T>(), "a record's field list must name each of its members once");
  std::apply([&](const auto&... field) { (fn(field), ...); }, T::fields());
}

}  // namespace app::record

#define KELVRA_RECORD(Type)  \
  using Self = Type;         \
  static constexpr std::string_view record_name = #Type;

#define KELVRA_FIELD(member, key) \
  ::app::record::Field<Self, decltype(Self::member)> { #member, key, &Self::member }
