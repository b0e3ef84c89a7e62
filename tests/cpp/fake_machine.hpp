#pragma once
// A throw-away machine for probe tests: tools are links to the sample tool stub, their
// outputs are written per test, and the machine's bin/ is first on PATH while it lives.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace kelvra_test {

class FakeMachine {
 public:
  explicit FakeMachine(const std::vector<std::string>& tools)
      : path_(dir_.path() / "bin"), calls_("KELVRA_TOOL_CALL_LOG", (dir_.path() / "calls").string()) {
    fs::create_directories(dir_.path() / "bin");
    fs::create_directories(dir_.path() / "outputs");
    for (const auto& tool : tools) fs::create_symlink(source_dir() / "samples" / "tool-stub", dir_.path() / "bin" / tool);
  }

  // Records what `tool args...` prints; optionally the status it ends with.
  void output(const std::string& call, const std::string& text, std::optional<int> status = std::nullopt) const {
    dir_.write("outputs/" + call, text);
    if (status) dir_.write("outputs/" + call + ".status", std::to_string(*status));
  }
  // Copies a sample machine's recording.
  void output_from(const std::string& machine, const std::string& call) const {
    output(call, read_file(machine_dir(machine) / "outputs" / call));
  }
  // Replaces a tool by a bash script (body after the #! line); the machine's folder is
  // "$(dirname "$0")/..".
  void script(const std::string& tool, const std::string& body) const {
    fs::remove(dir_.path() / "bin" / tool);
    dir_.write("bin/" + tool, "#!/bin/bash\n" + body, true);
  }
  // Every call made so far, one "tool arg..." line each.
  std::string calls() const { return read_file(dir_.path() / "calls"); }

 private:
  TempDir dir_;
  ScopedPath path_;
  ScopedEnv calls_;
};

// A system_profiler -xml document with one data-type element holding the given items.
inline std::string profiler_doc(const std::string& items_xml) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<array><dict>"
         "<key>_dataType</key><string>SPTestDataType</string><key>_items</key><array>" +
         items_xml + "</array></dict></array>\n</plist>\n";
}

inline std::string empty_profiler_array() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array/>\n</plist>\n";
}

}  // namespace kelvra_test
