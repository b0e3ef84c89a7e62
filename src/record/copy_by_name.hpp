#pragma once
// Copying between twin records (a service record and its reply record) by field name
// instead of by position.
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "record/record.hpp"

namespace app::record {

// A field name as a template argument, for renames between twin records.
template <std::size_t N>
struct FieldName {
  char text[N]{};
  constexpr FieldName(const char (&s)[N]) { std::copy_n(s, N, text); }  // NOLINT: implicit on purpose
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// `To`'s field `to` is filled from `From`'s field `from`.
template <FieldName to, FieldName from>
struct Rename {
  static constexpr std::string_view to_name = to.view();
  static constexpr std::string_view from_name = from.view();
};

namespace detail {

inline constexpr std::size_t kNoField = static_cast<std::size_t>(-1);

template <Record T>
constexpr std::size_t field_index(std::string_view name) {
  std::size_t found = kNoField;
  std::size_t i = 0;
  std::apply([&](const auto&... field) { ((found = (field.name == name && found == kNoField) ? i : found, ++i), ...); },
             T::fields());
  return found;
}

template <class... Renames>
constexpr std::string_view source_name(std::string_view to_name) {
  std::string_view source = to_name;
  ((source = Renames::to_name == to_name ? Renames::from_name : source), ...);
  return source;
}

template <std::size_t I, Record To, Record From, class... Renames>
void copy_field(To& to, const From& from) {
  constexpr auto to_field = std::get<I>(To::fields());
  constexpr std::size_t source = field_index<From>(source_name<Renames...>(to_field.name));
  static_assert(source != kNoField, "a field of the target record has no field of that name in the source record");
  constexpr auto from_field = std::get<source>(From::fields());
  to.*(to_field.member) = from.*(from_field.member);
}

template <Record To, Record From, class... Renames, std::size_t... I>
To copy_fields(const From& from, std::index_sequence<I...>) {
  To to{};
  (copy_field<I, To, From, Renames...>(to, from), ...);
  return to;
}

}  // namespace detail

// Builds a `To` from its twin `From`: every field of `To` takes the value of the field of
// `From` with the same name (or the name a `Rename` gives). Fails to compile when a field
// has no twin or when either record's field list misses one of its members, so reordering
// or adding members can never shift values silently.
template <Record To, class... Renames, Record From>
To copy_by_name(const From& from) {
  static_assert(fields_cover_members<To>(), "the target record's field list must name each member once");
  static_assert(fields_cover_members<From>(), "the source record's field list must name each member once");
  return detail::copy_fields<To, From, Renames...>(from, std::make_index_sequence<field_count<To>()>{});
}

}  // namespace app::record
