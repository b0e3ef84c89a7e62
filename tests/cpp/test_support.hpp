#pragma once
// Shared helpers of the C++ tests: log capture, environment overrides, temporary
// folders, sample machines and running kelvra-cli.
#include <spdlog/sinks/ostream_sink.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "general/log.hpp"

namespace kelvra_test {

namespace fs = std::filesystem;

inline fs::path source_dir() { return fs::path(KELVRA_SOURCE_DIR); }
inline fs::path cli_path() { return fs::path(KELVRA_CLI_PATH); }
inline fs::path machine_dir(const std::string& machine) { return source_dir() / "samples" / "machines" / machine; }

// Captures every log line written while it lives (level Info, the station's layout).
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_, true)) {
    app::log::install({sink_}, app::log::Level::Info);
  }
  ~LogCapture() { app::log::uninstall(); }
  std::string text() const { return stream_.str(); }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::istringstream in(stream_.str());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  bool contains(const std::string& needle) const { return text().find(needle) != std::string::npos; }

 private:
  std::ostringstream stream_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value) setenv(name_.c_str(), value->c_str(), 1);
    else unsetenv(name_.c_str());
  }
  ~ScopedEnv() {
    if (old_) setenv(name_.c_str(), old_->c_str(), 1);
    else unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Puts a folder first on PATH.
class ScopedPath : public ScopedEnv {
 public:
  explicit ScopedPath(const fs::path& first)
      : ScopedEnv("PATH", first.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")) {}
};

// A temporary folder removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kelvra-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path write(const std::string& relative, const std::string& content, bool executable = false) const {
    fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    if (executable) fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    return p;
  }

 private:
  fs::path path_;
};

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs kelvra-cli with the given arguments; env holds NAME=value settings for the run.
inline CliRun run_cli(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  TempDir tmp;
  std::string cmd = "env";
  for (const auto& e : env) cmd += " " + shell_quote(e);
  cmd += " " + shell_quote(cli_path().string());
  for (const auto& a : args) cmd += " " + shell_quote(a);
  cmd += " >" + shell_quote((tmp.path() / "out").string()) + " 2>" + shell_quote((tmp.path() / "err").string()) +
         " </dev/null";
  const int rc = std::system(cmd.c_str());
  CliRun run;
  run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  run.out = read_file(tmp.path() / "out");
  run.err = read_file(tmp.path() / "err");
  return run;
}

// The environment that presents a sample machine to kelvra-cli.
inline std::vector<std::string> machine_env(const std::string& machine, const fs::path& resource_dir) {
  const fs::path bin = machine_dir(machine) / "bin";
  return {"PATH=" + bin.string() + ":/usr/local/bin:/usr/bin:/bin", "KELVRA_TOOL_DIR=" + bin.string(),
          "KELVRA_RESOURCE_DIR=" + resource_dir.string()};
}

}  // namespace kelvra_test
