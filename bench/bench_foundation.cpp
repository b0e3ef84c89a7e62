// Benchmarks of the shared pieces: decoding a large profiler document into typed
// records, and one command's dispatch and reply encoding.
//   bench_foundation --document=<file> [benchmark flags]
//   bench_foundation --peak-memory=<file>   (decodes once, prints peak RSS growth)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>

#include "business_object/response_bo.hpp"
#include "invoke/command_builder.hpp"
#include "invoke/command_table.hpp"
#include "mac/utils/plist_utils.hpp"
#include "shell/headless_app.hpp"

namespace {

// Measures two costs with Google Benchmark: turning a property list of USB devices into typed
// records, and sending one small command through the dispatcher until its encoded reply comes
// back. The record types give the decoder its target shape through their fields() tuples, and main
// reads the input text into one global string before the decode benchmark is registered. A
// separate path in main decodes a file once, prints how far peak memory rose, and leaves before
// any benchmark runs.
struct UsbMedia {
  KELVRA_RECORD(UsbMedia)
  std::optional<std::string> name;
  std::optional<std::string> bsd_name;
  std::optional<std::string> size;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"), KELVRA_FIELD(bsd_name, "bsd_name"), KELVRA_FIELD(size, "size")};
  }
};

// The type refers to itself through items, so one record can hold a whole tree of devices. That
// compiles because std::vector may name an element type that is still incomplete, and fields() is
// only compiled once the struct is complete.
struct UsbItem {
  KELVRA_RECORD(UsbItem)
  std::optional<std::string> name;
  std::optional<std::string> location_id;
  std::optional<std::string> manufacturer;
  std::optional<std::string> product_id;
  std::optional<std::string> vendor_id;
  std::optional<std::string> serial_num;
  std::optional<std::vector<UsbMedia>> media;
  std::optional<std::vector<UsbItem>> items;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"),         KELVRA_FIELD(location_id, "location_id"),
                      KELVRA_FIELD(manufacturer, "manufacturer"), KELVRA_FIELD(product_id, "product_id"),
                      KELVRA_FIELD(vendor_id, "vendor_id"),  KELVRA_FIELD(serial_num, "serial_num"),
                      KELVRA_FIELD(media, "Media"),           KELVRA_FIELD(items, "_items")};
  }
};

using UsbDocument = std::vector<app::mac::utils::XMLModel<UsbItem>>;

// Set by main before the benchmarks run and only read afterwards. While it is empty the decode
// benchmark is not registered.
std::string g_document;

// Opens in binary mode so the bytes arrive unchanged. A file that can't be opened gives an empty
// string, not an error.
std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_DecodeProfilerDocument(benchmark::State& state) {
  for (auto _ : state) {
    auto doc = app::mac::utils::parse_plist<UsbDocument>(g_document);
    if (!doc) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(doc);
  }
  // Total bytes over all iterations, from which the library derives a throughput: 100 iterations
  // over a 2,000,000-byte document count as 200,000,000 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g_document.size()));
}

struct Reply {
  KELVRA_RECORD(Reply)
  std::string serial_number;
  std::string model;
  std::string brand;
  std::vector<std::string> notes;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(serial_number, "serialNumber"), KELVRA_FIELD(model, "model"),
                      KELVRA_FIELD(brand, "brand"), KELVRA_FIELD(notes, "notes")};
  }
};

// The shell, the slot and the reply are declared before the dispatcher so that they outlive it;
// the handler holds the reply by reference.
void BM_DispatchAndEncode(benchmark::State& state) {
  using namespace app::invoke;
  app::shell::HeadlessApp shell;
  app::general::ServerShutdownSlot slot;
  CommandTable table;
  const Reply reply{"C02ZK1ABMD6T", "MacBookPro16,1", "MacBook",
                    {"内存 16 GB", "SSD 512 GB", "电池健康 92%", "Touch Bar", "Touch ID", "Wi-Fi 802.11ac"}};
  add_command(table, make_command<std::string>("typical", Mode::Sync, {"ssid"},
                                               [&reply](CommandContext&, std::string) {
                                                 return app::business_object::success_response(reply);
                                               }));
  CommandDispatcher dispatcher(std::move(table), CommandEnv{shell, slot});
  const nlohmann::json args = {{"ssid", "station"}};
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Nothing waits for the answer, so the loop depends on the Sync command answering before
    // invoke returns. The callback dereferences the outcome twice, so the command has to succeed.
    dispatcher.invoke("typical", args, CallerContext{"main"}, [&bytes](Outcome o) { bytes = (*o)->size(); });
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}

// The figure is a high-water mark that never falls, so only a rise between two readings means
// anything. Linux reports it in KiB, the unit main's arithmetic expects.
long peak_rss_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--peak-memory=", 14) == 0) {
      const std::string doc = read_file(argv[i] + 14);
      // Taken after the file is read, so the text itself is already part of the baseline and only
      // the decoding can raise the mark.
      const long before = peak_rss_kib();
      {
        auto parsed = app::mac::utils::parse_plist<UsbDocument>(doc);
        if (!parsed) return 1;
      }
      const long grown = peak_rss_kib() - before;
      // With a growth of 20480 KiB and a 4 MiB document this prints 20.0 MiB and 5.0x.
      std::printf("peak memory of decoding: %.1f MiB for a %.1f MiB document (%.1fx)\n", grown / 1024.0,
                  doc.size() / 1048576.0, grown * 1024.0 / doc.size());
      return 0;
    }
    if (std::strncmp(argv[i], "--document=", 11) == 0) g_document = read_file(argv[i] + 11);
  }
  if (!g_document.empty()) benchmark::RegisterBenchmark("DecodeProfilerDocument", BM_DecodeProfilerDocument)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("DispatchAndEncode", BM_DispatchAndEncode);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
