#pragma once
// A throw-away sample machine for probe tests: tools are links to the sample tool stub
// (made on first use), their outputs are written per test, and the machine's bin/ is first
// on PATH and used as KELVRA_TOOL_DIR while it lives. Every call is logged for calls().
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace kelvra_test {

class ProbeMachine {
 public:
  explicit ProbeMachine(const std::vector<std::string>& tools = {})
      : path_(dir_.path() / "bin"),
        tool_dir_("KELVRA_TOOL_DIR", (dir_.path() / "bin").string()),
        calls_("KELVRA_TOOL_CALL_LOG", (dir_.path() / "calls").string()) {
    fs::create_directories(dir_.path() / "bin");
    fs::create_directories(dir_.path() / "outputs");
    for (const auto& tool : tools) link(tool);
  }

  // Records what a call prints (the stub's file name: tool__arg1__arg2) and, optionally,
  // the status it ends with.
  const ProbeMachine& output(const std::string& call, const std::string& text,
                             std::optional<int> status = std::nullopt) const {
    link(call.substr(0, call.find("__")));
    dir_.write("outputs/" + call, text);
    const fs::path status_file = dir_.path() / "outputs" / (call + ".status");
    if (status) dir_.write("outputs/" + call + ".status", std::to_string(*status));
    else fs::remove(status_file);
    return *this;
  }

  // The output of `system_profiler <data_type> -xml`.
  const ProbeMachine& profiler(const std::string& data_type, const std::string& text) const {
    return output("system_profiler__" + data_type + "__-xml", text);
  }

  // Copies a sample machine's recording.
  const ProbeMachine& output_from(const std::string& machine, const std::string& call) const {
    return output(call, read_file(machine_dir(machine) / "outputs" / call));
  }

  // Replaces a tool by a bash script (body after the #! line); the machine's folder is
  // "$(dirname "$0")/..".
  const ProbeMachine& script(const std::string& tool, const std::string& body) const {
    fs::remove(dir_.path() / "bin" / tool);
    dir_.write("bin/" + tool, "#!/bin/bash\n" + body, true);
    return *this;
  }

  // Every call made so far, one "tool arg..." line each.
  std::string calls() const { return read_file(dir_.path() / "calls"); }

  const fs::path& path() const { return dir_.path(); }

 private:
  void link(const std::string& tool) const {
    const fs::path link_path = dir_.path() / "bin" / tool;
    if (!fs::exists(fs::symlink_status(link_path)))
      fs::create_symlink(source_dir() / "samples" / "tool-stub", link_path);
  }

  TempDir dir_;  // first: the others point into it
  ScopedPath path_;
  ScopedEnv tool_dir_;
  ScopedEnv calls_;
};

// A profiler document with one data type whose _items are the given XML elements.
inline std::string profiler_document(const std::string& items_xml) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<array>\n<dict>\n"
         "<key>_dataType</key><string>SPTest</string>\n<key>_items</key>\n<array>\n" +
         items_xml + "\n</array>\n</dict>\n</array>\n</plist>\n";
}

// A profiler document whose array is empty.
inline std::string empty_profiler_document() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array/>\n</plist>\n";
}

}  // namespace kelvra_test
