// Whether profiling is switched on for this process, and where its log goes.
#pragma once

namespace basekit_internal {

inline constexpr const char* kProfileLogPath = "C:\\WINDOWS\\QXPROF.LOG";

// Read once per process.
bool ProfilingEnabled();

}  // namespace basekit_internal
