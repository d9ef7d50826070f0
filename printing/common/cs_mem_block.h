// A movable memory block, alone or inside a CSMemCollection.
#pragma once

#include <cstdint>

#include "printing/common/basekit_api.h"
#include "printing/common/cs_memory.h"

class CSMemCollection;

// Option bit 0: new (and added) bytes are zero.
inline constexpr std::uint32_t kCSMemZeroFill = 0x0001;

class BASEKIT_API CSMemBlock {
 public:
  CSMemBlock();
  virtual ~CSMemBlock();
  CSMemBlock(const CSMemBlock&) = delete;
  CSMemBlock& operator=(const CSMemBlock&) = delete;

  // 0; -100 for size 0, a block that already holds memory, or no storage.
  std::int32_t Allocate(std::uint32_t size, std::uint32_t options, const char* sourceFile,
                        std::int32_t sourceLine);
  // 0; -104 without memory; -102 while locked.
  std::int32_t Free();
  std::uint32_t GetSize() const;
  // The block's memory (one more lock), or null without memory.
  void* Lock();
  // 1 when the block is unlocked afterwards, 0 while it stays locked.
  std::int32_t Unlock();
  // Locks the block and hands out pieces: (place 1, size 1, place 2, size 2, ...,
  // place n, 0). Places 1 and 2 both get the start; place k (k >= 3) gets the
  // start plus sizes 1 to k - 2. Returns the start (null without memory, and then
  // every place is null).
  void* LockInChunks(void** place1, std::uint32_t size1, ...);
  // 0; -102 locked; -100 size 0 or no storage; the collection's limit error.
  std::int32_t ReAllocate(std::uint32_t newSize, std::uint32_t options);
  void Set(std::uint8_t value);

  bool IsLocked() const;
  // The data pointer of a locked block, else null.
  void* LockedData() const;
  CSMemCollection* Collection() const { return collection_; }

 private:
  friend class CSMemCollection;

  CSMemObject* object_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t options_ = 0;
  std::uint32_t locks_ = 0;
  CSMemCollection* collection_ = nullptr;
  CSMemBlock* next_ = nullptr;  // next block of the collection
  const char* sourceFile_ = nullptr;
  std::int32_t sourceLine_ = 0;
};
