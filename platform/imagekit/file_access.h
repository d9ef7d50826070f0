// Whole files in and out through the platform's file calls, so share modes
// across processes and the path mapping hold. A save writes its bytes only
// once they are whole, so a stopped or failed save leaves the file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumaro::kit {

using Bytes = std::vector<std::uint8_t>;

// kKitSuccess, or -8 (bad name), -10 (missing), -103 (cannot open), -1.
int ReadWholeFile(const char* name, Bytes& out);
// kKitSuccess, -8, -14 (cannot create), -5 (short write).
int WriteWholeFile(const char* name, const Bytes& bytes);
// True when the file exists (a later page may be added to it).
bool FileExists(const char* name);
// -8 for an empty name, one past MAX_PATH or a folder; else kKitSuccess.
int CheckFileName(const char* name);

}  // namespace lumaro::kit
