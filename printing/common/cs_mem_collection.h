// A collection of memory blocks with an optional limit on the allocated total.
#pragma once

#include <cstddef>
#include <cstdint>

#include "printing/common/basekit_api.h"
#include "printing/common/cs_mem_block.h"

class BASEKIT_API CSMemCollection {
 public:
  CSMemCollection();                       // no limit
  explicit CSMemCollection(std::uint32_t limit);
  virtual ~CSMemCollection();
  CSMemCollection(const CSMemCollection&) = delete;
  CSMemCollection& operator=(const CSMemCollection&) = delete;

  // The object itself lives in an operating-system memory object.
  static void* operator new(std::size_t size);
  static void operator delete(void* pointer);

  // Virtual operations, in their slot order.
  virtual std::int32_t DeleteAllBlocks();
  // 0; -105 when the block is not in this collection; the failure of freeing.
  virtual std::int32_t DeleteBlock(CSMemBlock* block);
  // Frees the block whose data pointer this is: 0; -105 not ours; -102 locked by someone else.
  virtual std::int32_t DeleteBlockPtr(void* data);
  virtual std::uint32_t GetAmountAllocated();
  // Limit minus allocated, or for an unlimited collection the system's free memory.
  virtual std::uint32_t GetAmountFree();
  virtual std::uint32_t GetTotalAmount();
  // 0; -100 size 0 or no storage; -103 over the limit (the place is null then).
  virtual std::int32_t NewBlockA(std::uint32_t size, std::uint32_t options, CSMemBlock** place,
                                 const char* sourceTag, std::int32_t sourceLine);
  // As NewBlockA, and stores the block's locked data pointer.
  virtual std::int32_t NewBlockPtrA(std::uint32_t size, std::uint32_t options, void** place,
                                    const char* sourceTag, std::int32_t sourceLine);

  bool IsLimited() const { return limited_; }

 private:
  friend class CSMemBlock;
  // Books `delta` more bytes against the limit: 0 or -103.
  std::int32_t Reserve(std::uint32_t delta);
  void Credit(std::uint32_t delta);
  void Link(CSMemBlock* block);
  bool Unlink(CSMemBlock* block);
  bool Holds(const CSMemBlock* block) const;

  CSMemBlock* head_ = nullptr;
  std::uint32_t allocated_ = 0;
  std::uint32_t limit_ = 0;
  bool limited_ = false;
};
