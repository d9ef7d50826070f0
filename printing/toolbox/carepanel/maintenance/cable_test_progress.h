// The cable test's progress dialog state: one test at a time.
#pragma once

#include "platform/base/handles.h"

namespace carepanel {

struct PrinterStatusRecord;

// Keeps the window the progress callback moves (forgotten when it is destroyed).
void SetProgressWindow(HWND window);
// The record the progress dialog was created with, while it exists.
PrinterStatusRecord* ProgressRecord();

}  // namespace carepanel
