// A host for the band renderer: memory blocks, a spool in memory and failure
// injection, behind the callback table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/kernel/files.h"
#include "printing/render/bandmill/bandmill.h"

namespace bandmill::test {

class TestHost {
 public:
  // The host is the printer device of the drawing entries too: its first 16
  // bits, the device type, are nonzero.
  std::uint16_t deviceType = 1;

  TestHost();
  ~TestHost();

  const RBPACALLBACKS& callbacks() const { return callbacks_; }
  void* context() { return this; }

  // Failure injection: the nth call from now (0 = the next) fails, and every
  // later one too when sticky.
  int allocsUntilFailure = -1;
  int writesUntilFailure = -1;
  int reallocsUntilFailure = -1;

  std::vector<std::uint8_t> spool;
  std::vector<std::uint32_t> writePositions;
  std::vector<std::uint16_t> writeLengths;
  std::uint32_t lastWritePosition = 0;
  int yields = 0;
  // What the proxy size callback answers for every proxy.
  static std::uint16_t proxySize;
  int liveBlocks() const { return static_cast<int>(blocks_.size()); }
  // The library loader answers every name with this handle (0: none).
  static std::uint32_t libraryToReturn;
  static std::uint32_t lastLibraryName;
  static int librariesFreed;

  // Writes the spool to a file below the system root and returns its
  // OpenFile handle (nonzero), as the replay reads it.
  std::uint32_t SpoolFile();

 private:
  static TestHost* From(void* host) { return static_cast<TestHost*>(host); }
  static std::uint32_t Alloc(void* host, void* owner, std::uint16_t flags, std::uint32_t size);
  static void* Lock(void* host, std::uint32_t handle);
  static void Free(void* host, std::uint32_t handle, void* owner);
  static std::uint32_t ReAlloc(void* host, std::uint32_t, std::uint32_t handle, std::uint32_t size, std::uint32_t);
  static void Unlock(void*, std::uint32_t) {}
  static std::uint16_t Write(std::uint32_t list, void* host, const void* data, std::uint16_t length,
                             std::uint32_t* position);
  static void Yield(void* host) { ++From(host)->yields; }
  static std::uint16_t ProxySize(void*, const std::uint8_t*) { return proxySize; }
  static std::uint32_t LoadLibrary(std::uint32_t name);
  static void FreeLibrary(std::uint32_t library);

  RBPACALLBACKS callbacks_{};
  std::map<std::uint32_t, std::vector<std::uint8_t>> blocks_;
  std::uint32_t nextHandle_ = 1;
  HFILE file_ = HFILE_ERROR;
  std::string fileName_;
};

// A page of `bands` bands of `bandHeight` rows and a last band of
// `lastBandHeight`, `width` pixels wide.
PAGESTUFFtag MakePage(std::uint16_t width, std::uint16_t bands, std::uint16_t bandHeight,
                      std::uint16_t lastBandHeight, std::uint8_t patternScale = 1);

// Reads the stored display list back from the spool, independently of the
// library: the index chain, the objects, and each band's records.
struct DecodedObject {
  std::uint32_t id = 0;
  std::uint16_t kind = 0;
  std::uint16_t field6 = 0;
  std::uint32_t position = 0;
  std::vector<std::uint8_t> bytes;
};

class SpoolDecoder {
 public:
  SpoolDecoder(const std::vector<std::uint8_t>& spool, std::uint32_t topIndex);
  bool ok() const { return ok_; }
  int indexBlocks() const { return blocks_; }
  const std::map<std::uint32_t, DecodedObject>& objects() const { return objects_; }
  // The records of band (1-based) as text, one record a string of hex bytes:
  // code, then its operands in order ("03 05", "02 00c8").
  std::vector<std::string> BandRecords(std::uint16_t band, int* chunks = nullptr) const;

 private:
  bool ok_ = true;
  int blocks_ = 0;
  std::map<std::uint32_t, DecodedObject> objects_;
};

}  // namespace bandmill::test
