// ScanUpOnePage and the page's file, headers and end.
#include "scan/scanport/twain_page.h"

#include <array>

#include "platform/user/modal_loop.h"
#include "scan/scanport/scan_client_record.h"
#include "scan/scanport/twain_window.h"

namespace scanport {
namespace {

constexpr WORD kNotifyOptions = 140;  // end of acquisition and error notices
constexpr DWORD kIdleWaitMs = 50;

// The scan client has lost its transfer (its session destroyed, its window
// gone) without the notice that ends the wait.
bool TransferGone(ScanClientHandle client) {
  LockedClient c(client);
  return !c || !c->uploadSession || !IsWindow(c->hiddenWindow);
}

struct WaitTarget {
  HWND window;
  ScanClientHandle client;
};

// Dispatches until the notice sets scan done; false when the wait ended
// without it.
bool WaitForScanDone(TwainSessionHandle handle, const WaitTarget& target) {
  for (;;) {
    {
      LockedSession s(handle);
      if (!s) return false;
      if (s->scanDone) return true;
    }
    MSG msg{};
    if (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      continue;
    }
    // Checked only with the queue empty, so a notice already posted is
    // dispatched first.
    if (TransferGone(target.client) || !IsWindow(target.window)) return false;
    lumaro::user::WaitForMessages(kIdleWaitMs);
  }
}

}  // namespace

int ScanUpOnePage(TwainSessionHandle handle) {
  WaitTarget target;
  WORD mode;
  {
    LockedSession s(handle);
    if (!s) return 1;
    if (s->bPendingXfer) return 0;
    s->scanDone = s->scanSucceeded = s->scanFailed = 0;
    target = {s->hiddenWindow, s->scanClient};
    mode = s->acquisitionMode;
  }
  if (ScnStartImageAcquire(target.client, target.window, kNotifyOptions, WM_TWAINSCAN_DONE, mode, nullptr, 0) != kScnOk)
    return 1;
  {
    LockedSession s(handle);
    if (!s) return 1;
    // A notice dispatched inside the start (its boxes pump) already counts.
    if (!s->scanDone) s->scanSucceeded = s->scanFailed = 0;
  }
  if (!WaitForScanDone(handle, target)) return 1;
  LockedSession s(handle);
  return s && s->scanSucceeded ? 0 : 1;
}

HANDLE OpenPageFile(const char* name) {
  return CreateFile(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, HANDLE());
}

std::uint64_t FileLength(HANDLE file) {
  DWORD high = 0;
  DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE) return 0;
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

bool ReadAt(HANDLE file, std::uint64_t offset, void* buffer, DWORD size) {
  LONG high = static_cast<LONG>(offset >> 32);
  if (SetFilePointer(file, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
      GetLastError() != NO_ERROR)
    return false;
  DWORD read = 0;
  return ReadFile(file, buffer, size, &read, nullptr) && read == size;
}

bool ReadSessionPageHeader(const TwainClient& s, PageHeader& header) {
  if (s.pageImage) {
    header = ReadPageHeader(s.pageImage);
    // The page image is as long as its file header says.
    return CheckPageHeader(header, header.bfSize);
  }
  HANDLE file = OpenPageFile(s.pageFile);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::array<BYTE, kPageHeadersSize> bytes{};
  bool read = ReadAt(file, 0, bytes.data(), static_cast<DWORD>(bytes.size()));
  std::uint64_t length = FileLength(file);
  CloseHandle(file);
  if (!read) return false;
  header = ReadPageHeader(bytes.data());
  return CheckPageHeader(header, length);
}

void DeletePageFile(TwainClient& s) {
  if (s.pageFile[0] && DeleteFile(s.pageFile)) s.pageFile[0] = '\0';
}

void CloseTransferFile(TwainClient& s) {
  if (s.transferFile) CloseHandle(HANDLE::FromValue(s.transferFile));
  s.transferFile = 0;
}

void EndThePage(TwainClient& s, TwainSessionHandle handle) {
  s.bPendingXfer = 0;
  s.lastStripSent = 0;
  s.noPage = 0;
  s.pageImage = nullptr;
  CloseTransferFile(s);
  DeletePageFile(s);
  ScnDestroyScanSession(s.scanClient);
  s.MinBufSize = kDefaultBufferSize;
  s.Preferred = kDefaultBufferSize;
  ForgetStripPosition(handle);
}

}  // namespace scanport
