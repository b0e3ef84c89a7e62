/*
 * Saves a report to disk while the process is dying, and sends stored reports from a later run.
 * start_crash_reporter installs the handlers and then starts a thread that works through what
 * earlier runs left. Meanwhile the log sink keeps the latest lines in a static ring, which
 * write_report saves beside the raw stack. The handlers depend on g_files being filled beforehand,
 * since they cannot build paths themselves.
 */
#include "general/crash_reporter.hpp"

#define BOOST_STACKTRACE_USE_ADDR2LINE
#include <boost/stacktrace.hpp>
#include <curl/curl.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "general/crash_report_format.hpp"
#include "general/log.hpp"

namespace app::general {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kModule = "app::general::crash_reporter";
constexpr std::size_t kBreadcrumbs = 100;
constexpr std::size_t kBreadcrumbBytes = 1024;
constexpr std::size_t kPathBytes = 4096;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Everything the handlers touch is prepared at start and lives in static storage:
// a signal handler may not allocate.
struct Breadcrumbs {
  std::array<std::array<char, kBreadcrumbBytes>, kBreadcrumbs> lines{};
  std::array<std::size_t, kBreadcrumbs> lengths{};
  // Counts the lines ever logged and is never wrapped; the slot is this number modulo
  // kBreadcrumbs.
  std::atomic<std::size_t> next{0};
};
Breadcrumbs g_breadcrumbs;

// Paths and values for the one report this process may write, kept as plain arrays so that a
// handler can use them without allocating.
struct ReportFiles {
  char stack[kPathBytes]{};
  char breadcrumbs[kPathBytes]{};
  char meta[kPathBytes]{};
  char release[128]{};
  std::uintptr_t image_base = 0;
  std::uintptr_t image_end = 0;
};
ReportFiles g_files;
std::atomic<bool> g_installed{false};
// Set by whichever handler comes first; it keeps a second one from truncating the files of the
// first.
std::atomic<bool> g_reporting{false};
std::terminate_handler g_previous_terminate = nullptr;
// Stack for the signal handler, needed when the crash is an overflow of the normal stack.
alignas(16) char g_alt_stack[64 * 1024];

// Repeats after short writes and interrupted calls. On other errors it gives up silently, as a
// dying process has nobody to tell.
void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void write_text(int fd, const char* text) { write_all(fd, text, std::strlen(text)); }

// Async-signal-safe decimal.
void write_number(int fd, unsigned long long value) {
  // The largest 64-bit value has 20 digits, so 24 bytes are enough.
  char digits[24];
  int i = sizeof digits;
  // Digits are filled in from the end: 507 stores '7', '0', '5' and is written from i onwards. The
  // do loop makes zero come out as "0".
  do {
    digits[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value && i > 0);
  write_all(fd, digits + i, sizeof digits - static_cast<std::size_t>(i));
}

const char* signal_kind(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "SIGNAL";
  }
}

// Writes the three files; the .meta file last, so a report is complete only with it.
void write_report(const char* kind, const char* message) {
  // Stores bare addresses only; looking up names is left to read_frames in a later run, where
  // allocating is allowed.
  boost::stacktrace::safe_dump_to(g_files.stack);
  if (int fd = ::open(g_files.breadcrumbs, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); fd >= 0) {
    const std::size_t next = g_breadcrumbs.next.load();
    // Oldest kept line first: with next at 250 the loop runs from 150 to 249, which is slots 50 to
    // 99 and then 0 to 49.
    const std::size_t first = next > kBreadcrumbs ? next - kBreadcrumbs : 0;
    for (std::size_t i = first; i < next; ++i) {
      const std::size_t slot = i % kBreadcrumbs;
      write_all(fd, g_breadcrumbs.lines[slot].data(), std::min(g_breadcrumbs.lengths[slot], kBreadcrumbBytes));
      write_text(fd, "\n");
    }
    ::close(fd);
  }
  if (int fd = ::open(g_files.meta, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); fd >= 0) {
    // The keys and decimal numbers written from here on must match what parse_crash_meta reads.
    write_text(fd, "release=");
    write_text(fd, g_files.release);
    write_text(fd, "\nkind=");
    write_text(fd, kind);
    write_text(fd, "\ntime=");
    write_number(fd, static_cast<unsigned long long>(::time(nullptr)));
    write_text(fd, "\nimage_base=");
    write_number(fd, g_files.image_base);
    write_text(fd, "\nimage_end=");
    write_number(fd, g_files.image_end);
    write_text(fd, "\nmessage=");
    // A line break in the message would end its field early, so it becomes a space.
    for (const char* c = message; *c; ++c) write_all(fd, *c == '\n' ? " " : c, 1);
    write_text(fd, "\n");
    ::close(fd);
  }
}

void on_fatal_signal(int sig, siginfo_t*, void*) {
  // The abort that ends on_terminate arrives here as SIGABRT and finds the flag set, so the
  // terminate report stays as written.
  if (!g_reporting.exchange(true)) write_report(signal_kind(sig), strsignal(sig));
  // Die by the same signal, with the default action.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  // The signal is blocked while its handler runs, so this one is delivered on return and the
  // parent sees the true cause of death.
  raise(sig);
}

void on_terminate() {
  if (!g_reporting.exchange(true)) {
    std::string message = "terminate called";
    // Null when terminate was called with no exception in flight; the default message is used
    // then.
    if (auto current = std::current_exception()) {
      try {
        std::rethrow_exception(current);
      } catch (const std::exception& e) {
        message = std::string("uncaught exception: ") + e.what();
      } catch (...) {
        message = "uncaught exception of unknown type";
      }
    }
    write_report("terminate", message.c_str());
  }
  std::abort();
}

int find_image(dl_phdr_info* info, size_t, void*) {
  // The first entry is the program itself.
  std::uintptr_t end = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& ph = info->dlpi_phdr[i];
    // Keeps the highest segment end: segments at 0x1000 with size 0x500 and at 0x3000 with size
    // 0x200 give 0x3200.
    if (ph.p_type == PT_LOAD) end = std::max<std::uintptr_t>(end, ph.p_vaddr + ph.p_memsz);
  }
  g_files.image_base = info->dlpi_addr;
  g_files.image_end = info->dlpi_addr + end;
  // A nonzero result stops dl_iterate_phdr, so the shared libraries that follow do not overwrite
  // the values.
  return 1;
}

void copy_path(char* target, const fs::path& path) {
  std::strncpy(target, path.c_str(), kPathBytes - 1);
  // strncpy writes no final zero when the path fills the buffer.
  target[kPathBytes - 1] = '\0';
}

void install_handlers(const fs::path& dir, std::string_view release) {
  // Named after the start time and process id, because the name has to be ready before a crash.
  const std::string id = "crash-" + std::to_string(::time(nullptr)) + "-" + std::to_string(::getpid());
  copy_path(g_files.stack, dir / (id + ".stack"));
  copy_path(g_files.breadcrumbs, dir / (id + ".breadcrumbs"));
  copy_path(g_files.meta, dir / (id + ".meta"));
  // Copies at most 127 bytes; the last one stays zero from the static initialisation.
  std::strncpy(g_files.release, std::string(release).c_str(), sizeof g_files.release - 1);
  dl_iterate_phdr(find_image, nullptr);

  stack_t alt{};
  alt.ss_sp = g_alt_stack;
  alt.ss_size = sizeof g_alt_stack;
  sigaltstack(&alt, nullptr);
  struct sigaction action {};
  action.sa_sigaction = on_fatal_signal;
  // SA_ONSTACK is what makes the handler use the stack registered above.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int sig : kFatalSignals) sigaction(sig, &action, nullptr);
  g_previous_terminate = std::set_terminate(on_terminate);
  g_installed = true;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives an empty string, so missing log lines do not stop a report.
  s << in.rdbuf();
  return s.str();
}

std::vector<CrashFrame> read_frames(const fs::path& stack_file, const CrashMeta& meta) {
  std::vector<CrashFrame> frames;
  std::ifstream in(stack_file, std::ios::binary);
  const auto trace = boost::stacktrace::stacktrace::from_dump(in);
  // Addresses inside the program are moved to where this run loaded it, so that the
  // names can be looked up (same program, different load address).
  dl_iterate_phdr(find_image, nullptr);
  for (const auto& frame : trace) {
    const auto address = reinterpret_cast<std::uintptr_t>(frame.address());
    CrashFrame out{address, {}};
    // The end is exclusive. Frames outside the range, such as those in shared libraries, keep
    // their address but get no name.
    if (meta.image_base && address >= meta.image_base && address < meta.image_end) {
      // An address of 0x5010 with a recorded base of 0x4000 has offset 0x1010; with this run's
      // base at 0x7000 it becomes 0x8010.
      const auto here = address - meta.image_base + g_files.image_base;
      out.function = boost::stacktrace::frame(reinterpret_cast<boost::stacktrace::frame::native_frame_ptr_t>(here)).name();
    }
    frames.push_back(std::move(out));
  }
  return frames;
}

std::string new_event_id() {
  std::random_device random;
  std::ostringstream out;
  // Four rounds of eight hex digits make an id of 32 characters.
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", random());
    out << part;
  }
  return out.str();
}

bool post_event(const CrashReportTarget& target, const std::string& body) {
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  headers = curl_slist_append(headers, target.auth_header().c_str());
  curl_easy_setopt(curl, CURLOPT_URL, target.store_url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for timeouts, which would be unsound in a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // curl keeps only the pointer, so body has to live until the transfer is over.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  // Drops the reply, which curl would otherwise print to standard output. The full size must be
  // returned, or curl treats it as a write error; the plus sign turns the lambda into the plain
  // function pointer curl expects.
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // Redirects are not followed by default, so a 3xx answer counts as not sent.
  return rc == CURLE_OK && status >= 200 && status < 300;
}

class BreadcrumbSink final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  // base_sink holds its mutex during this call, so there is one writer at a time and a plain load
  // and store of next are enough.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    std::size_t size = line.size();
    while (size > 0 && (line[size - 1] == '\n' || line[size - 1] == '\r')) --size;
    const std::size_t index = g_breadcrumbs.next.load();
    const std::size_t slot = index % kBreadcrumbs;
    // Longer lines are cut at 1024 bytes; the length is stored because the slot has no final zero.
    const std::size_t kept = std::min(size, kBreadcrumbBytes);
    std::memcpy(g_breadcrumbs.lines[slot].data(), line.data(), kept);
    g_breadcrumbs.lengths[slot] = kept;
    // Raised last, so that a new line is counted only once its text and length are in place.
    g_breadcrumbs.next.store(index + 1);
  }
  void flush_() override {}
};

}  // namespace

fs::path crash_report_dir(const fs::path& report_root) { return report_root / "crash-reports"; }

// Returns the number of reports delivered. A bad DSN or an unreadable folder gives 0 and leaves
// the files alone.
int send_pending_crash_reports(std::string_view dsn, const fs::path& dir) {
  auto target = parse_crash_dsn(dsn);
  if (!target) return 0;
  int sent = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    // The .meta file marks a finished report; its name without the extension leads to the other
    // two.
    if (entry.path().extension() != ".meta") continue;
    const fs::path meta_file = entry.path();
    const fs::path stem = meta_file.parent_path() / meta_file.stem();
    const auto meta = parse_crash_meta(read_file(meta_file));
    std::vector<std::string> breadcrumbs;
    std::istringstream crumbs(read_file(fs::path(stem.string() + ".breadcrumbs")));
    for (std::string line; std::getline(crumbs, line);) breadcrumbs.push_back(line);
    const auto frames = read_frames(fs::path(stem.string() + ".stack"), meta);
    // Log lines may hold bytes that are not valid UTF-8, for instance after being cut. With the
    // default setting dump would throw on them; replace puts a substitute character there.
    const auto body = crash_event(meta, frames, breadcrumbs, new_event_id())
                          .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!post_event(*target, body)) {
      log::warn(kModule, "crash report " + meta_file.filename().string() + " could not be sent; kept for later");
      continue;
    }
    // The .meta file goes first: if the process ends between the removals, the remaining files are
    // no longer taken for a report and nothing is sent twice.
    for (const char* ext : {".meta", ".stack", ".breadcrumbs"}) fs::remove(fs::path(stem.string() + ext), ec);
    ++sent;
  }
  return sent;
}

CrashReporterGuard start_crash_reporter(std::string_view dsn, std::string_view release,
                                        const std::optional<fs::path>& report_root) {
  if (dsn.empty() || !report_root) return CrashReporterGuard(false);
  if (!parse_crash_dsn(dsn)) return CrashReporterGuard(false);
  const fs::path dir = crash_report_dir(*report_root);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return CrashReporterGuard(false);
  // A second start keeps the handlers and file names of the first.
  if (!g_installed) install_handlers(dir, release);
  // Detached so that start-up does not wait for the network. The DSN is copied because the
  // caller's view may be gone before the thread ends.
  std::thread([dsn = std::string(dsn), dir] { send_pending_crash_reports(dsn, dir); }).detach();
  return CrashReporterGuard(true);
}

std::shared_ptr<spdlog::sinks::sink> crash_breadcrumb_sink() {
  // One sink for all callers: its mutex guards the global ring, and a second sink would write
  // there under a different one.
  static const auto sink = std::make_shared<BreadcrumbSink>();
  return sink;
}

}  // namespace app::general
