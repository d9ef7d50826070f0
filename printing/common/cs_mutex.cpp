#include "printing/common/cs_mutex.h"

#include <cstdio>

#include "platform/windows.h"
#include "printing/common/cs_strings.h"

CSMutex::CSMutex(const char* name) { Open(name); }

CSMutex::CSMutex(const char16_t* name) {
  char narrow[256];
  if (name == nullptr || CSiStrlen(name) >= static_cast<std::int32_t>(sizeof narrow)) return;
  CSiChar2Char(narrow, name);
  Open(narrow);
}

void CSMutex::Open(const char* name) {
  if (name == nullptr) return;
  char kernelName[300];
  if (std::snprintf(kernelName, sizeof kernelName, "SHRMUT_%s", name) >= static_cast<int>(sizeof kernelName)) return;
  handle_ = CreateMutex(nullptr, FALSE, kernelName);
}

CSMutex::~CSMutex() {
  if (handle_ == nullptr) return;
  // Acquires left standing are given back, so no other process waits on them.
  while (depth_ > 0) Release();
  CloseHandle(handle_);
}

std::int32_t CSMutex::Aquire() {
  if (handle_ == nullptr) return kCSMutexFailed;
  DWORD wait = WaitForSingleObject(handle_, INFINITE);
  // A holder that ended without releasing leaves the mutex abandoned; it is ours now.
  if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return kCSMutexFailed;
  ++depth_;
  return 0;
}

std::int32_t CSMutex::Release() {
  if (handle_ == nullptr || depth_ == 0) return kCSMutexFailed;
  if (!ReleaseMutex(handle_)) return kCSMutexFailed;
  --depth_;
  return depth_ > 0 ? kCSMutexStillHeld : 0;
}
