#include "printing/printcore/spool_file.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/windows.h"
#include "printing/printcore/driver_directory.h"

class SpoolFil {
 public:
  std::FILE* file = nullptr;
  bool writing = false;
  bool closed = false;
  std::string windowsName;
  std::string hostName;
  std::uint32_t pages = 0;
  std::uint32_t size = 0;  // bytes in the file (the write position of the front end)
  // Each page record's start, for the locating table written at the end.
  std::vector<std::uint32_t> pageStarts;
  HFILE handle = HFILE_ERROR;  // the platform's handle on the file, made when asked for
};

namespace {

std::atomic<std::uint32_t> g_spoolCounter{0};

bool WriteAll(std::FILE* file, const void* bytes, std::size_t count) {
  return count == 0 || std::fwrite(bytes, 1, count, file) == count;
}

// Writes the locating table after the last page: a block per page record.
// It stays out of the data, so that every write lands where
// SFNextWritePosition said it would.
bool WriteLocatingTable(SpoolFil* sf) {
  const std::uint32_t end = sf->size;
  for (std::uint32_t i = 0; i < sf->pageStarts.size(); ++i) {
    const std::uint32_t start = sf->pageStarts[i];
    const std::uint32_t next = i + 1 < sf->pageStarts.size() ? sf->pageStarts[i + 1] : end;
    std::uint8_t block[kSpoolLocatingBlockSize];
    std::memcpy(block, "PGLB", 4);
    lumaro::StoreLE32(block + 4, i + 1);
    lumaro::StoreLE32(block + 8, start);
    lumaro::StoreLE32(block + 12, next - start);
    if (!WriteAll(sf->file, block, sizeof block)) return false;
  }
  return true;
}

std::int32_t WritableState(SpoolFil* sf) {
  if (sf == nullptr || (sf->file == nullptr && !sf->closed)) return kSFNoFile;
  if (sf->closed) return kSFClosed;
  if (!sf->writing) return kSFNotForWriting;
  return 0;
}

}  // namespace

extern "C" {

std::int32_t SFCreateFrontEndSpoolFile(SpoolFil** place, std::uint16_t kind, CSPerPrinter* /*perPrinter*/,
                                       std::uint32_t jobValue1, std::uint32_t jobValue2, std::uint32_t jobValue3,
                                       std::uint32_t flag) {
  if (place == nullptr) return kSFNoFile;
  *place = nullptr;
  auto* sf = new (std::nothrow) SpoolFil;
  if (sf == nullptr) return kSFNoMemory;
  char name[64];
  std::snprintf(name, sizeof name, "C:\\WINDOWS\\TEMP\\~QX%05X%03X.SPL", static_cast<unsigned>(GetCurrentProcessId() & 0xFFFFF),
                static_cast<unsigned>(g_spoolCounter.fetch_add(1) & 0xFFF));
  sf->windowsName = name;
  sf->hostName = lumaro::HostPathOf(name);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(sf->hostName).parent_path(), ignored);
  sf->file = std::fopen(sf->hostName.c_str(), "w+b");
  if (sf->file == nullptr) {
    delete sf;
    return kSFCreateFailed;
  }
  sf->writing = true;
  std::uint8_t header[kSpoolHeaderSize] = {'Q', 'X', 'S', 'P'};
  lumaro::StoreLE16(header + 4, 1);
  lumaro::StoreLE16(header + 6, kind);
  lumaro::StoreLE32(header + 8, jobValue1);
  lumaro::StoreLE32(header + 12, jobValue2);
  lumaro::StoreLE32(header + 16, jobValue3);
  lumaro::StoreLE32(header + 20, flag);
  if (!WriteAll(sf->file, header, sizeof header)) {
    std::fclose(sf->file);
    std::remove(sf->hostName.c_str());
    delete sf;
    return kSFShortWrite;
  }
  sf->size = kSpoolHeaderSize;
  *place = sf;
  return 0;
}

std::int32_t SFCreateBackEndSpoolFile(SpoolFil** place, const char16_t* fileName) {
  if (place == nullptr) return kSFNoFile;
  *place = nullptr;
  if (fileName == nullptr || fileName[0] == 0) return kSFOpenFailed;
  auto* sf = new (std::nothrow) SpoolFil;
  if (sf == nullptr) return kSFNoMemory;
  sf->windowsName = printcore_internal::Narrow(fileName);
  sf->hostName = lumaro::HostPathOf(sf->windowsName);
  sf->file = std::fopen(sf->hostName.c_str(), "rb");
  if (sf->file == nullptr) {
    delete sf;
    return kSFOpenFailed;
  }
  std::uint8_t header[kSpoolHeaderSize];
  bool ok = std::fread(header, 1, sizeof header, sf->file) == sizeof header && std::memcmp(header, "QXSP", 4) == 0;
  if (!ok || std::fseek(sf->file, 0, SEEK_END) != 0) {
    std::fclose(sf->file);
    delete sf;
    return kSFNotASpoolFile;
  }
  long end = std::ftell(sf->file);
  sf->size = end > 0 ? static_cast<std::uint32_t>(end) : 0;
  sf->pages = lumaro::LoadLE32(header + 24);
  std::fseek(sf->file, static_cast<long>(kSpoolHeaderSize), SEEK_SET);
  *place = sf;
  return 0;
}

std::int32_t SFDestroySpoolFileObject(SpoolFil* sf) {
  if (sf == nullptr) return kSFNoFile;
  std::int32_t result = 0;
  if (sf->handle != HFILE_ERROR) _lclose(sf->handle);
  if (sf->file != nullptr) {
    if (sf->writing && !sf->closed) {
      std::uint8_t count[4];
      lumaro::StoreLE32(count, sf->pages);
      bool ok = std::fseek(sf->file, 0, SEEK_END) == 0 && WriteLocatingTable(sf) && std::fseek(sf->file, 24, SEEK_SET) == 0 && WriteAll(sf->file, count, 4);
      if (!ok) result = kSFCloseFailed;
    }
    if (std::fclose(sf->file) != 0) result = kSFCloseFailed;
  }
  if (result == 0 && !sf->writing && std::remove(sf->hostName.c_str()) != 0) result = kSFDeleteFailed;
  delete sf;
  return result;
}

std::int32_t SFNextWritePosition(SpoolFil* sf) {
  std::int32_t state = WritableState(sf);
  return state != 0 ? state : static_cast<std::int32_t>(sf->size);
}

std::int32_t SFStartPage(SpoolFil* sf, std::uint32_t count, const void* bytes) {
  std::int32_t state = WritableState(sf);
  if (state != 0) return state;
  try {
    sf->pageStarts.push_back(sf->size);
  } catch (const std::bad_alloc&) {
    return kSFNoMemory;
  }
  ++sf->pages;
  return SFWriteData(sf, count, bytes);
}

std::int32_t SFWriteData(SpoolFil* sf, std::uint32_t count, const void* bytes) {
  std::int32_t state = WritableState(sf);
  if (state != 0) return state;
  if (count == 0) return 0;
  if (bytes == nullptr || count > 0x7FFFFFFFu - sf->size) return kSFShortWrite;
  std::size_t written = std::fwrite(bytes, 1, count, sf->file);
  sf->size += static_cast<std::uint32_t>(written);
  if (written != count || std::fflush(sf->file) != 0) {
    // A file that lost bytes takes no more: later writes would misplace every record.
    std::fclose(sf->file);
    sf->file = nullptr;
    sf->closed = true;
    return kSFShortWrite;
  }
  return static_cast<std::int32_t>(count);
}

std::int32_t SFReadBytes(SpoolFil* sf, std::int32_t position, std::uint32_t count, void* buffer) {
  if (sf == nullptr || (sf->file == nullptr && !sf->closed)) return kSFNoFile;
  if (sf->closed) return kSFClosed;
  if (sf->writing) return kSFOpenForWriting;
  if (position != -1 && (position < 0 || static_cast<std::uint32_t>(position) > sf->size ||
                         std::fseek(sf->file, position, SEEK_SET) != 0))
    return kSFBadPosition;
  if (count == 0) return 0;
  if (buffer == nullptr) return kSFShortRead;
  std::size_t n = std::fread(buffer, 1, count, sf->file);
  return n == count ? static_cast<std::int32_t>(n) : kSFShortRead;
}

std::uint32_t SFGetFileHandle(SpoolFil* sf) {
  if (sf == nullptr || sf->file == nullptr || sf->writing) return 0;
  if (sf->handle == HFILE_ERROR) {
    OFSTRUCT info;
    sf->handle = OpenFile(sf->windowsName.c_str(), &info, OF_READ | OF_SHARE_DENY_NONE);
  }
  return sf->handle != HFILE_ERROR ? static_cast<std::uint32_t>(sf->handle) : 0;
}

std::int32_t SFGetFileName(SpoolFil* sf, char16_t* buffer, std::uint32_t capacity) {
  if (sf == nullptr) return kSFNoFile;
  std::uint32_t n = static_cast<std::uint32_t>(sf->windowsName.size());
  if (buffer != nullptr && capacity > 0) {
    std::uint32_t copy = n < capacity - 1 ? n : capacity - 1;
    for (std::uint32_t i = 0; i < copy; ++i) buffer[i] = static_cast<unsigned char>(sf->windowsName[i]);
    buffer[copy] = 0;
  }
  return static_cast<std::int32_t>(n);
}

}  // extern "C"
