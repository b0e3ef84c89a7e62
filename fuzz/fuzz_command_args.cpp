// Argument decoding of the dispatcher on arbitrary JSON: a command name and an argument
// object, as a page could send them.
#include <cstdint>
#include <string>

#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "shell/headless_app.hpp"

namespace {
// Feeds fuzzer bytes, once they parse as JSON, to a dispatcher holding two small commands. Between
// them the commands take plain strings, a nested record and an optional integer, so different
// decoding paths see the same value. Replies are ignored: a finding is a crash or a sanitizer
// report.
struct Nested {
  KELVRA_RECORD(Nested)
  std::string name;
  std::optional<std::string> path;
  std::int64_t size = 0;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "name"), KELVRA_FIELD(path, "path"), KELVRA_FIELD(size, "size")};
  }
};

app::invoke::CommandTable make_table() {
  using namespace app::invoke;
  CommandTable table;
  add_command(table, make_command<std::string, std::string>("two_texts", Mode::Sync, {"ssid", "password"},
                                                            [](CommandContext&, std::string a, std::string b) {
                                                              return a + b;
                                                            }));
  add_command(table, make_command<Nested, std::optional<std::int32_t>>(
                         "record", Mode::Sync, {"app", "count"},
                         [](CommandContext&, Nested n, std::optional<std::int32_t>) { return n.name; }));
  return table;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static app::shell::HeadlessApp app;
  static app::general::ServerShutdownSlot slot;
  // Built once, on the first input, and kept for later ones. The app and slot are initialised
  // first because the dispatcher's environment is made from them.
  static app::invoke::CommandDispatcher dispatcher(make_table(), app::invoke::CommandEnv{app, slot});
  // The final false turns parse errors into a discarded value instead of an exception. Arrays,
  // numbers and null also pass on as arguments, not just objects.
  const auto args = nlohmann::json::parse(data, data + size, nullptr, false);
  if (args.is_discarded()) return 0;
  // The name "missing" is not in the table, so the path for an unknown command runs too.
  for (const char* name : {"two_texts", "record", "missing"})
    dispatcher.invoke(name, args, app::invoke::CallerContext{"main"}, [](app::invoke::Outcome) {});
  return 0;
}
