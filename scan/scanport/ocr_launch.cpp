// ScnDoOcr: chooses the engine by the system's language and shows the one
// "Fail to OCR" box of any engine failure; and what the engines share.
#include "scan/scanport/ocr_launch.h"

#include <cstdio>
#include <cstring>

#include "foundation/modelbase/modelbase.h"
#include "scan/scanport/scan_messages.h"
#include "scan/scanport/scanport_ids.h"

namespace scanport {
namespace {

constexpr DWORD kCodeOcrFailed = 0xC1022766;
constexpr int kMaxOcrNumber = 999;
constexpr DWORD kPumpStepMs = 50;

// The lock lasts until this function returns, so the engines work on the copy alone. False means
// the handle gave no record, which ScnDoOcr reports as a bad handle without a box.
bool ReadJob(ScanClientHandle handle, HWND parent, OcrJob& job) {
  LockedClient client(handle);
  if (!client) return false;
  job = OcrJob{};
  job.handle = handle;
  job.parent = parent;
  std::memcpy(job.image, client->imageFileName, sizeof job.image);
  // The copy takes the whole field, so the last byte is set to end the text even if the field was
  // full.
  job.image[sizeof job.image - 1] = '\0';
  std::memcpy(job.text_format, client->ocrTextFormat, sizeof job.text_format);
  job.text_format[sizeof job.text_format - 1] = '\0';
  job.first_image = client->firstImageNumber;
  job.last_image = client->lastImageNumber;
  job.device_client = client->deviceClient;
  job.device_number = client->deviceNumber;
  job.hidden_window = client->hiddenWindow;
  return true;
}

}  // namespace

bool ReadEnvDirectory(LPCSTR name, char (&directory)[kImagePathSize]) {
  directory[0] = '\0';
  return GetRegString(kRegModelEnv, 0, name, directory, kImagePathSize) > 0 && directory[0];
}

bool JoinPath(LPCSTR directory, LPCSTR name, char (&path)[kImagePathSize]) {
  int n = std::snprintf(path, sizeof path, "%s\\%s", directory, name);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) {
    path[0] = '\0';
    return false;
  }
  return true;
}

bool PickFreeOcrName(LPCSTR directory, LPCSTR extension, char (&path)[kImagePathSize]) {
  char name[32];
  std::snprintf(name, sizeof name, "ocr%d.%s", kMaxOcrNumber, extension);
  // Testing the longest name first means that the joins in the loop cannot fail.
  if (!JoinPath(directory, name, path)) return false;
  for (int n = 1; n <= kMaxOcrNumber; ++n) {
    std::snprintf(name, sizeof name, "ocr%d.%s", n, extension);
    JoinPath(directory, name, path);
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return true;
  }
  path[0] = '\0';
  return false;
}

bool ShortPath(LPCSTR path, char (&short_path)[kImagePathSize]) {
  DWORD n = GetShortPathName(path, short_path, sizeof short_path);
  // GetShortPathName returns 0 on failure, and the size it needs when the buffer is too small, so
  // both ends are rejected.
  if (n == 0 || n >= sizeof short_path) {
    short_path[0] = '\0';
    return false;
  }
  return true;
}

// The condition is tested after each dispatch and before the clock, so it is asked at least once
// even with a limit of 0.
bool PumpMessagesUntil(bool (*done)(const void*), const void* context, DWORD limit_ms) {
  DWORD start = GetTickCount();
  for (;;) {
    YieldProcess();
    if (done && done(context)) return true;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32 ms.
    if (GetTickCount() - start >= limit_ms) return false;
    Sleep(kPumpStepMs);
  }
}

// With no condition to meet, the loop can end only by the time limit.
void PumpMessagesFor(DWORD ms) { PumpMessagesUntil(nullptr, nullptr, ms); }

}  // namespace scanport

using namespace scanport;

extern "C" LONG ScnDoOcr(ScanClientHandle handle, HWND parent) {
  OcrJob job;
  if (!ReadJob(handle, parent, job)) return kScnBadHandle;
  // The default engine serves every system that is neither Chinese nor Korean.
  LONG result = IsChinese() ? RunChineseOcrEngine(job) : IsKorean() ? RunKoreanOcrEngine(job) : RunDefaultOcrEngine(job);
  if (result == kOcrFailed)
    ShowScanBox(ScanMessage{parent, TextId(kStrOcrFailed), TextId(kStrFailToOcr), 0, kCodeOcrFailed,
                            job.device_number, __LINE__});
  return result;
}
