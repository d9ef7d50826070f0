// Job page directories below the fax image directory: "S%07d" for a send
// job, "R%07d" for a reception, numbered from the counters "FaxSendIndex"
// and "FaxRecvIndex" (registry section 17, default model ID), which every
// process takes under the named mutex "qxFaxCtlMutex".
#pragma once

#include <string>

namespace faxflow {

// The longest job directory path: the queue's file records hold 80 bytes,
// and the path goes there with a dot, a recipient number of up to three
// digits and a zero byte. A longer path is refused, never cut, since a cut
// path names another directory.
inline constexpr std::size_t kLongestJobPath = 75;

// The fax image directory ("FaxImageDir"), made with every missing parent,
// in its short form and ending with a backslash; empty when it is unset,
// names a file or cannot be made.
std::string FaxImageDirectory();

// A new job directory of the prefix, created: its number (1 to 9,999,999)
// and path, or -1 and an empty path.
int MakeJobDirectory(char prefix, std::string& path);

// The random step (1..500) added to a number whose directory exists; tests
// fix it with a non-zero value (0 goes back to random steps).
void SetJobStepForTests(int step);

}  // namespace faxflow

// A new receive directory for the receive machine: the reception's number
// and its path (no trailing backslash) in `path`, or -1 with an empty path
// when no directory could be made or the path does not fit `size` bytes.
int MakeReceiveDirectory(char* path, int size);
// The same for a send job (prefix "S", counter "FaxSendIndex").
int MakeSendDirectory(char* path, int size);
