#pragma once
// Process-wide logging. Every record carries the module path of its writer, which
// appears in the line between the level and "] - ".
#include <memory>
#include <string_view>
#include <vector>

namespace spdlog::sinks {
class sink;
}

namespace app::log {

enum class Level { Trace, Debug, Info, Warn, Error };

// Writes one record. Records below the installed level, or written before any
// output is installed, are dropped. Safe from every thread; lines never interleave.
void write(Level level, std::string_view module, std::string_view message);

inline void info(std::string_view module, std::string_view message) { write(Level::Info, module, message); }
inline void warn(std::string_view module, std::string_view message) { write(Level::Warn, module, message); }
inline void error(std::string_view module, std::string_view message) { write(Level::Error, module, message); }
inline void debug(std::string_view module, std::string_view message) { write(Level::Debug, module, message); }

// True when a record at this level would be written.
bool enabled(Level level);

// The line layout, as an spdlog pattern (level flag '*' is ours: upper case, five wide).
inline constexpr const char* kLinePattern = "[%Y-%m-%dT%H:%M:%S.%f %^%*%$ %n] - %v";

using SinkList = std::vector<std::shared_ptr<spdlog::sinks::sink>>;

// Installs the outputs and the level filter for the whole process (replacing earlier ones).
void install(SinkList sinks, Level level);
// Removes every output: later records are dropped.
void uninstall();

// Gives a sink the station's line layout.
void apply_line_layout(spdlog::sinks::sink& sink);

}  // namespace app::log
