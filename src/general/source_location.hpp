#pragma once
// Call-site capture that works with every compiler the project builds with
// (std::source_location needs a newer clang than the fuzzing toolchain).

namespace app {

struct SourceLocation {
  const char* file = "";
  int line = 0;
  static constexpr SourceLocation current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return SourceLocation{file, line};
  }
  const char* file_name() const { return file; }
  int line_number() const { return line; }
};

}  // namespace app
