// The opening of a recognised document through the device manager program
// (internal).
#pragma once

#include "scan/scanport/ocr_launch.h"

namespace scanport {

// Sends the command request that opens `path` and waits, dispatching, up to
// 60 seconds for the scan window to store the reply; when the request
// failed, no reply came or it is 32 or less, tells the user where the file
// lies (the box owned by the job's parent).
void OpenOcrDocument(const OcrJob& job, const char* path);

}  // namespace scanport
