// The scan parameters and the device queries of a scan client.
#include <cstring>

#include "devgate/devgate.h"
#include "scan/scanport/scan_client_record.h"
#include "scan/scanport/scanport.h"

namespace scanport {
namespace {

constexpr WORD kInfoLargestResolution = 12;
constexpr WORD kInfoScanArea = 20;
constexpr DWORD kPaperStateObject = 86;
constexpr DWORD kNoPageBits = 0x04 | 0x10;
constexpr LONG kBadHandleMaxDpi = 300;
constexpr LONG kChineseOcrResolution = 300;
constexpr LONG kChineseOcrBrightness = 100;

// At most size - 1 bytes, never the lead byte of a character without its
// trail byte, always terminated.
void CopyWholeCharacters(LPSTR buffer, int size, LPCSTR path) {
  // `end` moves only past whole characters. With size 4 and a path of \"ab\" followed by a
  // two-byte character, the limit is 3 bytes: the pair would reach 4, so only \"ab\" is copied.
  // The size must be at least 1, as the terminator is written even for an empty path.
  int end = 0;
  for (int i = 0; path[i] != '\0';) {
    // A lead byte right before the terminator counts as one byte, so the loop can't step over the
    // end of the string.
    int width = IsDBCSLeadByte(static_cast<BYTE>(path[i])) && path[i + 1] != '\0' ? 2 : 1;
    if (i + width > size - 1) break;
    i += width;
    end = i;
  }
  std::memcpy(buffer, path, static_cast<std::size_t>(end));
  buffer[end] = '\0';
}

// Opening for reading and writing makes this stricter than an existence test: a read-only file, or
// one held open without matching sharing, also counts as missing.
bool FileExists(LPCSTR path) {
  HANDLE file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace
}  // namespace scanport

using namespace scanport;

extern "C" LONG ScnSetParameter(ScanClientHandle handle, const ScanParameters* parameters) {
  LockedClient client(handle);
  if (!client) return kScnBadHandle;
  // A null pointer leaves the stored parameters unchanged and still returns kScnOk, so such a call
  // only checks the handle.
  if (parameters) client->parameters = *parameters;
  return kScnOk;
}

extern "C" LONG ScnGetParameter(ScanClientHandle handle, ScanParameters* parameters) {
  LockedClient client(handle);
  if (!client) return kScnBadHandle;
  if (!parameters) return kScnOk;
  *parameters = client->parameters;
  // The Chinese OCR engine reads its pages at 300 dpi, at full brightness.
  if (parameters->ocr && IsChinese() && IsWintoneInstalled()) {
    // Only the caller's copy is changed. Parameters stored with 200 dpi read back as 300 here,
    // while the client record keeps 200.
    parameters->xResolution = parameters->yResolution = kChineseOcrResolution;
    parameters->brightness = kChineseOcrBrightness;
  }
  return kScnOk;
}

extern "C" LONG ScnGetEnhResInfo(ScanClientHandle handle, WORD* factor) {
  LockedClient client(handle);
  if (!client) return kScnBadHandle;
  LONG x = client->parameters.xResolution;
  // The factor is the resolution as a multiple of 300 dpi, given only for the two enhanced
  // settings: 600 gives 2, 1200 gives 4, and 300 or any other value gives 0.
  if (factor) *factor = x == 600 ? 2 : x == 1200 ? 4 : 0;
  return kScnOk;
}

extern "C" LONG ScnGetDeviceID(ScanClientHandle handle) {
  LockedClient client(handle);
  return client ? static_cast<LONG>(client->deviceNumber) : 0;
}

extern "C" LONG ScnPresent(ScanClientHandle handle) {
  LockedClient client(handle);
  // Only the low 16 bits of the answer are returned. A bad handle gives 0 too, so the two cases
  // can't be told apart.
  return client ? static_cast<LONG>(vdiDevOnline(client->deviceClient) & 0xFFFF) : 0;
}

extern "C" LONG ScnGetDeviceOnline(ScanClientHandle handle) { return ScnPresent(handle); }

extern "C" LONG ScnGetDevicePhysicalWidth(ScanClientHandle handle) {
  LockedClient client(handle);
  return client ? static_cast<LONG>(vdiDevGetInfo(client->deviceClient, kInfoScanArea)) : 0;
}

extern "C" LONG ScnGetDevicePhysicalLength(ScanClientHandle handle) {
  LockedClient client(handle);
  // The length is the upper half of the area value: 0x0DB00A00 gives 0x0DB0, which is 3504.
  return client ? static_cast<LONG>(vdiDevGetInfo(client->deviceClient, kInfoScanArea) >> 16) : 0;
}

extern "C" LONG ScnGetDeviceMaxDPI(ScanClientHandle handle) {
  LockedClient client(handle);
  // A bad handle yields a usable resolution of 300 instead of an error code.
  return client ? static_cast<LONG>(vdiDevGetInfo(client->deviceClient, kInfoLargestResolution)) : kBadHandleMaxDpi;
}

extern "C" LONG ScnGetDevIniFileName(ScanClientHandle handle, LPSTR buffer, int size) {
  LockedClient client(handle);
  if (!client) return 0;
  return vdiGetDevIniFileName(client->deviceClient, buffer, size) ? kScnOk : kScnNotFound;
}

extern "C" LONG ScnGetProdIniFileName(ScanClientHandle handle, LPSTR buffer, int size) {
  LockedClient client(handle);
  if (!client) return kScnBadHandle;
  // Without a usable buffer only the handle is checked and the device is not asked.
  if (!buffer || size <= 0) return kScnOk;
  return vdiGetProdIniFileName(client->deviceClient, buffer, size) ? kScnOk : kScnBadBuffer;
}

extern "C" LONG ScnGetImageFileName(ScanClientHandle handle, LPSTR buffer, int size) {
  LockedClient client(handle);
  if (!client) return kScnBadHandle;
  // This must come before the copy, which writes a terminator even when no character fits.
  if (!buffer || size <= 0) return kScnBadBuffer;
  // The name may be empty, or its file may have been deleted since it was stored; both give
  // kScnNotFound.
  if (!client->imageFileName[0] || !FileExists(client->imageFileName)) return kScnNotFound;
  // A path too long for the buffer is cut and the call still returns kScnOk, so callers need a
  // buffer of kImagePathSize to be sure of the whole path.
  CopyWholeCharacters(buffer, size, client->imageFileName);
  return kScnOk;
}

extern "C" LONG ScnResetDevice(ScanClientHandle handle) {
  LockedClient client(handle);
  return client ? kScnOk : kScnBadHandle;
}

extern "C" LONG ScnGetStatus(ScanClientHandle handle, DWORD) {
  LockedClient client(handle);
  return client ? kScnOk : kScnBadHandle;
}

extern "C" LONG PageLoadedInScanner(ScanClientHandle handle) {
  LockedClient client(handle);
  if (!client) return 0;
  DWORD value = 0;
  BYTE type = 0;
  DWORD length = 0;
  // A negative result means that the object could not be read, and is reported as no page.
  if (vdiPMLGetObjectValue(client->deviceClient, kPaperStateObject, &value, sizeof value, &type, &length) < 0)
    return 0;
  // Either bit alone rules a page out: a value of 0x10 gives 0, while 0x01 gives 1.
  return (value & kNoPageBits) ? 0 : 1;
}
