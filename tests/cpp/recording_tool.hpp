#pragma once
// Tool scripts for tests that record every argument list they receive, byte for byte,
// so a test can prove that values reached the tool as separate arguments and were never
// read by a shell on the way.
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace kelvra_test {

class RecordingTools {
 public:
  explicit RecordingTools(const TempDir& dir) : bin_(dir.path() / "bin"), log_dir_(dir.path() / "calls") {
    std::filesystem::create_directories(bin_);
    std::filesystem::create_directories(log_dir_);
  }

  // bin/<name>: records its arguments, then runs `body` (shell text written by the test;
  // "$@" holds the arguments), by default printing `output` and ending with `status`.
  void add(const std::string& name, const std::string& output = "", int status = 0, const std::string& body = "") {
    const auto script = bin_ / name;
    const auto log = log_dir_ / name;
    std::string text = "#!/bin/sh\n";
    text += "for a in \"$@\"; do printf '%s\\000' \"$a\"; done >> " + shell_quote(log.string()) + "\n";
    text += "printf '\\001' >> " + shell_quote(log.string()) + "\n";
    text += body.empty() ? "printf '%s' " + shell_quote(output) + "\nexit " + std::to_string(status) + "\n" : body;
    std::ofstream(script, std::ios::binary) << text;
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }

  // Every call of the tool, each as its argument list.
  std::vector<std::vector<std::string>> calls(const std::string& name) const {
    const std::string raw = read_file(log_dir_ / name);
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> current;
    std::string arg;
    for (char c : raw) {
      if (c == '\1') {
        out.push_back(std::move(current));
        current.clear();
      } else if (c == '\0') {
        current.push_back(std::move(arg));
        arg.clear();
      } else {
        arg.push_back(c);
      }
    }
    return out;
  }

  const std::filesystem::path& bin() const { return bin_; }

 private:
  std::filesystem::path bin_;
  std::filesystem::path log_dir_;
};

}  // namespace kelvra_test
