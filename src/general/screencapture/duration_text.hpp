#pragma once
#include <chrono>
#include <string>

namespace app::general::screencapture {

// The debug form of a duration: a decimal number with its unit, s, ms, µs or ns, and no
// trailing zeros ("1.5s", "12.034ms", "850ns").
std::string duration_text(std::chrono::nanoseconds elapsed);

}  // namespace app::general::screencapture
