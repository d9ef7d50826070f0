// The "ColorPCL" module as the colour handlers use it: its colour copy
// processor (an image processor table of its own, which a session chooses
// for its pipelines) and its printer-language processor (the transform
// table the colour fax print's last step points at, and the job table whose
// entries 4 and 5 write the job start and end). Each has its own module
// handle and load count, apart from the image processor's.
#pragma once

#include "devgate/devgate.h"
#include "platform/colorpcl/colorpcl.h"

namespace devgate {

// Counted loads: every call raises the count, also a failing one; the
// first of a count looks the module up ("ColorPCL" of the product INI's
// module names). 0 while loaded, -1924 when it cannot be.
VdiError LoadColorCopyProcessor();
void UnloadColorCopyProcessor();
VdiError LoadPCLProcessor();
void UnloadPCLProcessor();
int ColorCopyProcessorLoadCount();
int PclProcessorLoadCount();

// The tables while loaded, else null.
const ImageProcTable* ColorCopyProcessor();
const IpXformTable* PclTransform();
const CpJobTable* PclJobTable();

// Test helpers: tables of the test's own, taken in place of the module's at
// the next first load (null: the module again).
void SetColorCopyProcessorForTest(const ImageProcTable* table);
void SetPclProcessorForTest(const IpXformTable* transform, const CpJobTable* jobs);

}  // namespace devgate
