/*
 * Parses each envelope once, in the constructor; later lookups scan the stored entries in order,
 * so a repeated command finds its first entry. Pointers from data() refer into those entries and
 * end with the object.
 */
#include "report/fact_replies.hpp"

namespace app::report {

Facts::Facts(const std::vector<FactReply>& replies) {
  for (const auto& reply : replies) {
    Entry entry{reply.command, reply.reply.has_value(), std::nullopt};
    if (reply.reply) {
      auto envelope = nlohmann::json::parse(*reply.reply, nullptr, false);
      // The object test must come first: value() throws on other JSON types, and unparseable text
      // arrives here as a discarded value.
      if (envelope.is_object() && envelope.value("code", 0) == 200 && envelope.contains("data"))
        entry.data = envelope["data"];
    }
    entries_.push_back(std::move(entry));
  }
}

const Facts::Entry* Facts::find(std::string_view command) const {
  for (const auto& entry : entries_)
    if (entry.command == command) return &entry;
  return nullptr;
}

const nlohmann::json* Facts::data(std::string_view command) const {
  const Entry* entry = find(command);
  return entry && entry->data ? &*entry->data : nullptr;
}

bool Facts::returned(std::string_view command) const {
  const Entry* entry = find(command);
  return entry && entry->returned;
}

}  // namespace app::report
