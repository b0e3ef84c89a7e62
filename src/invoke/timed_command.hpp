#pragma once
// A probe command whose run is timed: after the work it logs one Info line under
// app::invoke::commands with its duration in ms and the profiler's own times
// (see mac::utils::ProbeTimingScope::summary).
#include "invoke/dispatcher.hpp"

namespace app::invoke {

CommandDefinition timed_probe(CommandDefinition command);

}  // namespace app::invoke
