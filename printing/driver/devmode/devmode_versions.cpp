// Devmode versions: the version of a record by its size, the conversion
// between records of different versions, and the worker of the driver's
// devmode conversion entry. Records are handled as bytes within their own
// declared sizes: an old record is shorter than DEVMODEW.
#include <algorithm>
#include <cstring>

#include "platform/kernel/error.h"
#include "printing/driver/devmode/devmode.h"

namespace {

// Offsets in the public part.
constexpr std::size_t kSpecVersionAt = 64;
constexpr std::size_t kDriverVersionAt = 66;
constexpr std::size_t kSizeAt = 68;
constexpr std::size_t kDriverExtraAt = 70;
constexpr std::size_t kHeaderEnd = 76;  // the header through dmFields
constexpr std::size_t kMaxRecord = 64 * 1024;

constexpr WORD kOldSize = 188;
constexpr WORD kOldVersion = 0x0320;

WORD Word(const DEVMODEW* d, std::size_t at) {
  WORD w;
  std::memcpy(&w, reinterpret_cast<const BYTE*>(d) + at, sizeof w);
  return w;
}
void SetWord(DEVMODEW* d, std::size_t at, WORD w) { std::memcpy(reinterpret_cast<BYTE*>(d) + at, &w, sizeof w); }

// A record whose declared sizes can be trusted to bound what is read of it.
bool Bounded(const DEVMODEW* d) {
  std::size_t size = Word(d, kSizeAt), extra = Word(d, kDriverExtraAt);
  return size >= kHeaderEnd && size + extra <= kMaxRecord;
}

}  // namespace

WORD DevModeVersion(const DEVMODEW* devmode) {
  if (devmode == nullptr) return 0;
  switch (Word(devmode, kSizeAt)) {
    case 188: return 0x0320;
    case 212: return 0x0400;
    case 220: return 0x0401;
    default: return Word(devmode, kSpecVersionAt);
  }
}

BOOL ConvertDevMode(DEVMODEW* target, const DEVMODEW* source) {
  WORD targetVersion = DevModeVersion(target);
  if (targetVersion == 0 || DevModeVersion(source) == 0) return FALSE;
  if (!Bounded(target) || !Bounded(source)) return FALSE;
  const WORD driverVersion = Word(target, kDriverVersionAt);
  const WORD size = Word(target, kSizeAt), extra = Word(target, kDriverExtraAt);
  const WORD sourceSize = Word(source, kSizeAt), sourceExtra = Word(source, kDriverExtraAt);
  auto* to = reinterpret_cast<BYTE*>(target);
  const auto* from = reinterpret_cast<const BYTE*>(source);
  std::memmove(to, from, std::min(size, sourceSize));
  SetWord(target, kSpecVersionAt, targetVersion);
  SetWord(target, kDriverVersionAt, driverVersion);
  SetWord(target, kSizeAt, size);
  SetWord(target, kDriverExtraAt, extra);
  // The private parts follow each record's own public part.
  std::memmove(to + size, from + sourceSize, std::min(extra, sourceExtra));
  return TRUE;
}

BOOL CommonDrvConvertDevmode(const char16_t*, const DEVMODEW* source, DEVMODEW* target, LONG* size, DWORD mode,
                             const WORD* driverSizes) {
  if (size == nullptr || ((mode == 2 || mode == 4) && driverSizes == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  switch (mode) {
    case 1: {  // to the current version
      if (target != nullptr && Bounded(target)) {
        LONG needed = Word(target, kSizeAt) + Word(target, kDriverExtraAt);
        if (*size >= needed && ConvertDevMode(target, source)) {
          *size = needed;
          return TRUE;
        }
      }
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    case 2: {  // to the old version
      LONG needed = kOldSize + driverSizes[3];
      if (target == nullptr || *size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        *size = needed;
        return FALSE;
      }
      SetWord(target, kSpecVersionAt, kOldVersion);
      SetWord(target, kSizeAt, kOldSize);
      SetWord(target, kDriverVersionAt, driverSizes[2]);
      SetWord(target, kDriverExtraAt, driverSizes[3]);
      if (!ConvertDevMode(target, source)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      *size = needed;
      return TRUE;
    }
    case 4: {  // the size of the driver's defaults
      LONG needed = kPublicSize + driverSizes[1];
      if (target == nullptr || *size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        *size = needed;
        return FALSE;
      }
      *size = needed;
      return 2;
    }
    default: return 2;
  }
}
