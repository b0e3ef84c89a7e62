#pragma once
// A throw-away sample machine for probe tests: tools linked to the tool stub, outputs
// written by the test, its bin/ first on PATH and used as KELVRA_TOOL_DIR while it lives.
#include <filesystem>
#include <memory>
#include <string>

#include "test_support.hpp"

namespace kelvra_test {

class ProbeMachine {
 public:
  ProbeMachine()
      : path_(std::make_unique<ScopedPath>(dir_.path() / "bin")),
        tool_dir_(std::make_unique<ScopedEnv>("KELVRA_TOOL_DIR", (dir_.path() / "bin").string())) {
    fs::create_directories(dir_.path() / "bin");
    fs::create_directories(dir_.path() / "outputs");
  }

  // Records the output of `tool arg...` (the stub's file name: tool__arg1__arg2).
  ProbeMachine& output(const std::string& tool, const std::string& recording, const std::string& text,
                       const std::string& status = "") {
    link(tool);
    dir_.write("outputs/" + recording, text);
    const fs::path status_file = dir_.path() / "outputs" / (recording + ".status");
    if (!status.empty()) dir_.write("outputs/" + recording + ".status", status);
    else fs::remove(status_file);
    return *this;
  }

  // The output of `system_profiler <data_type> -xml`.
  ProbeMachine& profiler(const std::string& data_type, const std::string& text) {
    return output("system_profiler", "system_profiler__" + data_type + "__-xml", text);
  }

  // A tool of its own (a shell script) instead of the stub.
  ProbeMachine& script(const std::string& tool, const std::string& body) {
    dir_.write("bin/" + tool, "#!/bin/sh\n" + body, true);
    return *this;
  }

  const fs::path& path() const { return dir_.path(); }

 private:
  void link(const std::string& tool) {
    const fs::path link_path = dir_.path() / "bin" / tool;
    if (!fs::exists(fs::symlink_status(link_path)))
      fs::create_symlink(source_dir() / "samples" / "tool-stub", link_path);
  }

  TempDir dir_;  // first: the others point into it
  std::unique_ptr<ScopedPath> path_;
  std::unique_ptr<ScopedEnv> tool_dir_;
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
