#pragma once
// The one-line debug form of an error, e.g. CustomError("info is empty"), for log lines
// that name a failure inline.
#include <string>

#include "general/error.hpp"

namespace app::mac::utils {

std::string one_line_debug(const general::VornError& error);

}  // namespace app::mac::utils
