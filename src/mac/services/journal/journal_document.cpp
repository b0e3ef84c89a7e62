/*
 * Turns a journal into its file name and its JSON text, and reads that text back. Encoding and
 * decoding must agree on the five member names; decoding checks each of them before use and
 * answers with a reason instead of throwing.
 */
#include "mac/services/journal/journal_document.hpp"

namespace app::mac::services::journal {
namespace {

bool kept_as_is(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

// "A/1" gives "A%2F1.json". Since '%', '/' and '.' are escaped too, different serials get
// different names and none can point outside the folder. At 64 bytes, all escaped, the name
// reaches 64 * 3 + 5 = 197 characters.
std::optional<std::string> journal_file_name(std::string_view serial_number) {
  if (serial_number.empty() || serial_number.size() > kMaxSerialBytes) return std::nullopt;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (const char ch : serial_number) {
    // Where char is signed, bytes from 0x80 up would be negative and c >> 4 would index before the
    // start of kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (kept_as_is(c)) {
      name += ch;
    } else {
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 0x0F];
    }
  }
  return name + ".json";
}

std::string encode_journal(const JournalDocument& document) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["version"] = document.version;
  out["serialNumber"] = document.serial_number;
  out["revision"] = document.revision;
  out["savedAt"] = document.saved_at;
  out["session"] = document.session;
  // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Result<JournalDocument, std::string> decode_journal(std::string_view text, std::string_view serial_number) {
  // With exceptions switched off, a syntax error gives a discarded value, caught on the next line.
  const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return Err{std::string("unreadable")};
  const auto version = parsed.find("version");
  // Tested before the other members, so a file of another format is reported as such even if its
  // remaining members differ.
  if (version == parsed.end() || !version->is_number_integer() || version->get<std::int64_t>() != kJournalFormatVersion)
    return Err{std::string("another format version")};
  const auto serial = parsed.find("serialNumber");
  if (serial == parsed.end() || !serial->is_string()) return Err{std::string("unreadable")};
  // The serial inside the file decides, not the file name, so a journal copied or renamed to
  // another machine's name is refused.
  if (serial->get<std::string>() != serial_number) return Err{std::string("another machine")};
  const auto revision = parsed.find("revision");
  const auto saved_at = parsed.find("savedAt");
  const auto session = parsed.find("session");
  if (revision == parsed.end() || !revision->is_number_integer() || saved_at == parsed.end() ||
      !saved_at->is_number_integer() || session == parsed.end() || !session->is_object())
    return Err{std::string("unreadable")};
  // version keeps its default, which the check above has shown to equal the file's.
  JournalDocument document;
  document.serial_number = std::string(serial_number);
  document.revision = revision->get<std::int64_t>();
  document.saved_at = saved_at->get<std::int64_t>();
  document.session = *session;
  return document;
}

}  // namespace app::mac::services::journal
