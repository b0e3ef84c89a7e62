// The compiled stand-in for a macOS tool on a sample machine: the same contract as the
// script samples/tool-stub, without a shell start per call, for runs that need instant tools
// (benchmarks). A machine's bin/<tool> is a link to this program; the machine folder is
// the parent of the bin/ folder the tool was found in (its own path, or the first PATH entry
// holding it). It prints <machine>/outputs/<tool>[__<arg>...] ('/' in an argument becomes
// '%'); beside it "<file>.stdin" copies standard input first, "<file>.signal" names a
// signal to die by after printing and "<file>.status" an exit status. Unknown arguments: a
// message on stderr and exit status 64. With KELVRA_TOOL_CALL_LOG set, every call appends
// its argument list to that file, arguments shell-quoted. With KELVRA_TOOL_OUTPUT_OVERRIDES
// set to a folder, a file of the same name there (with its own companions) is used instead
// of the recording: a test changes a tool's output during a run by replacing that file.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string base_name(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string parent(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the tool was started from: its own path, or the first PATH entry that holds it.
std::string tool_path(const char* argv0, const std::string& tool) {
  if (std::strchr(argv0, '/')) return argv0;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const auto colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + tool;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return "./" + tool;
}

// An argument as a shell reads it back: plain words as they are, others in single quotes.
std::string shell_quoted(std::string_view arg) {
  const bool plain = !arg.empty() && arg.find_first_not_of(
                                         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-./:=,+@%") ==
                                         std::string_view::npos;
  if (plain) return std::string(arg);
  std::string out = "'";
  for (const char c : arg) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

std::string first_line(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

int signal_number(std::string name) {
  if (name.rfind("SIG", 0) == 0) name.erase(0, 3);
  static constexpr std::pair<const char*, int> kSignals[] = {
      {"HUP", SIGHUP},   {"INT", SIGINT},   {"QUIT", SIGQUIT}, {"ILL", SIGILL},   {"TRAP", SIGTRAP},
      {"ABRT", SIGABRT}, {"BUS", SIGBUS},   {"FPE", SIGFPE},   {"KILL", SIGKILL}, {"USR1", SIGUSR1},
      {"SEGV", SIGSEGV}, {"USR2", SIGUSR2}, {"PIPE", SIGPIPE}, {"ALRM", SIGALRM}, {"TERM", SIGTERM}};
  for (const auto& [known, number] : kSignals)
    if (name == known) return number;
  return std::atoi(name.c_str());
}

bool copy(std::istream& in) {
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    if (std::fwrite(buffer, 1, static_cast<std::size_t>(in.gcount()), stdout) != static_cast<std::size_t>(in.gcount()))
      return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string tool = base_name(argv[0]);
  const std::string machine = parent(parent(tool_path(argv[0], tool)));

  if (const char* log = std::getenv("KELVRA_TOOL_CALL_LOG"); log && *log) {
    std::string line = tool;
    for (int i = 1; i < argc; ++i) line += " " + shell_quoted(argv[i]);
    std::ofstream(log, std::ios::app) << line << '\n';
  }

  std::string name = tool;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    for (char& c : arg)
      if (c == '/') c = '%';
    name += "__" + arg;
  }
  std::string file = machine + "/outputs/" + name;
  if (const char* overrides = std::getenv("KELVRA_TOOL_OUTPUT_OVERRIDES"); overrides && *overrides) {
    const std::string replaced = std::string(overrides) + "/" + name;
    if (exists(replaced)) file = replaced;
  }
  if (!exists(file)) {
    std::string args;
    for (int i = 1; i < argc; ++i) args += (i > 1 ? " " : "") + std::string(argv[i]);
    std::cerr << tool << ": no recording for: " << args << '\n';
    return 64;
  }
  if (exists(file + ".stdin")) copy(std::cin);
  std::ifstream recording(file, std::ios::binary);
  copy(recording);
  std::fflush(stdout);
  if (exists(file + ".signal")) {
    const int number = signal_number(first_line(file + ".signal"));
    std::signal(number, SIG_DFL);
    std::raise(number);
  }
  if (exists(file + ".status")) return std::atoi(first_line(file + ".status").c_str());
  return 0;
}
