// The inspection journal's reader on arbitrary file bytes: it never crashes, and a journal it
// accepts is this machine's, of this format version, and reads back from its own writing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mac/services/journal/journal_document.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace app::mac::services::journal;
  constexpr std::string_view kSerial = "C02ZV4K7MD6T";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto document = decode_journal(text, kSerial);
  if (!document) return 0;
  if (document->serial_number != kSerial || document->version != kJournalFormatVersion) std::abort();
  const auto written = encode_journal(*document);
  const auto again = decode_journal(written, kSerial);
  if (!again || encode_journal(*again) != written) std::abort();
  return 0;
}
