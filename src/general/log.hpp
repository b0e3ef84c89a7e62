#pragma once
// Process-wide logging. Every record carries the module path of its writer, which
// appears in the line between the level and "] - ".
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "general/safe_text.hpp"

namespace spdlog::sinks {
class sink;
}

namespace app::log {

enum class Level { Trace, Debug, Info, Warn, Error };

// The longest message one record keeps (escapes included); a longer one is cut and ends in
// "…[<n> bytes in all]". Far above the largest real tool output (about 20 kB) and the
// back end's largest record dump.
inline constexpr std::size_t kMaxMessageBytes = 256 * 1024;

// Writes one record. Records below the installed level, or written before any
// output is installed, are dropped. Safe from every thread; lines never interleave.
// The message is made safe first: secrets masked (general/secret_mask.hpp), control
// characters escaped (general/safe_text.hpp; line feeds too, so that every record is one
// line in the line layout, unless `line_feeds` keeps them), and cut at kMaxMessageBytes.
void write(Level level, std::string_view module, std::string_view message,
           general::LineFeeds line_feeds = general::LineFeeds::Escaped);

inline void info(std::string_view module, std::string_view message) { write(Level::Info, module, message); }
inline void warn(std::string_view module, std::string_view message) { write(Level::Warn, module, message); }
inline void error(std::string_view module, std::string_view message) { write(Level::Error, module, message); }
inline void debug(std::string_view module, std::string_view message) { write(Level::Debug, module, message); }
// A record in the detailed multi-line form of the back end's own dumps (records, whose texts
// are quoted and escaped): its line feeds stay.
inline void info_dump(std::string_view module, std::string_view message) {
  write(Level::Info, module, message, general::LineFeeds::Kept);
}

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
