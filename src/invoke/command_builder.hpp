#pragma once
// Declares a command with typed arguments. Each argument is read from the page's
// argument object by its camelCase key; a missing or ill-typed one rejects the call
// with "invalid args `key` for command `name`: ..." before the handler runs.
//
//   make_command<std::string, std::string>("set_log", Mode::Sync, {"logType", "context"},
//       [](CommandContext& ctx, std::string log_type, std::string context) -> Reply { ... });
//
// An argument of type std::optional<T> may be missing. The handler returns the envelope
// text (std::string), a Reply, or an Outcome (to reject the call itself).
#include <array>
#include <tuple>
#include <utility>

#include "business_object/record_json.hpp"
#include "invoke/dispatcher.hpp"

namespace app::invoke {

namespace detail {
inline Outcome to_outcome(std::string text) { return Reply(std::move(text)); }
inline Outcome to_outcome(Reply reply) { return reply; }
inline Outcome to_outcome(Outcome outcome) { return outcome; }

inline std::string invalid_args(std::string_view key, std::string_view command, std::string_view why) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(why);
}

template <class T>
Result<T, std::string> decode_argument(const nlohmann::json& args, std::string_view key, std::string_view command) {
  const auto it = args.is_object() ? args.find(std::string(key)) : args.end();
  if (!args.is_object() || it == args.end()) {
    if constexpr (record::is_optional<T>::value) return T{};
    return Err{invalid_args(key, command, "command " + std::string(command) + " missing required key " + std::string(key))};
  }
  auto value = record::from_json<T>(*it);
  if (!value) return Err{invalid_args(key, command, value.error())};
  return std::move(value).value();
}
}  // namespace detail

template <class... Args, class Fn>
CommandDefinition make_command(std::string name, Mode mode, std::array<std::string_view, sizeof...(Args)> keys, Fn fn) {
  CommandDefinition def;
  def.name = name;
  def.mode = mode;
  def.prepare = [name, keys, fn](const nlohmann::json& args,
                                 CommandContext context) -> Result<std::function<Outcome()>, std::string> {
    std::string failure;
    auto decode_all = [&]<std::size_t... I>(std::index_sequence<I...>) {
      std::tuple<std::optional<Args>...> values;
      auto one = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
        if (!failure.empty()) return;
        using T = std::tuple_element_t<J, std::tuple<Args...>>;
        auto value = detail::decode_argument<T>(args, keys[J], name);
        if (!value) failure = std::move(value).error();
        else std::get<J>(values) = std::move(value).value();
      };
      (one(std::integral_constant<std::size_t, I>{}), ...);
      (void)one;  // commands without arguments never call it
      return values;
    };
    auto values = decode_all(std::index_sequence_for<Args...>{});
    if (!failure.empty()) return Err{std::move(failure)};
    return std::function<Outcome()>([fn, context, values = std::move(values)]() mutable -> Outcome {
      return std::apply(
          [&](auto&... v) { return detail::to_outcome(fn(context, std::move(*v)...)); }, values);
    });
  };
  return def;
}

}  // namespace app::invoke
