// The page recorder: owns a page's band recorders, its object ids and object
// index, and writes everything through the host's spool callback.
#pragma once

#include <cstdint>
#include <vector>

#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/host_memory.h"
#include "printing/render/bandmill/render_context.h"

namespace bandmill {

class RBBandOutput;
class RBGlyphSet;
struct UserModeTextState;

// Chunk budget from the memory budget: n + 1 chunks plus the fixed 135262
// bytes stay within the budget. The subtraction is unsigned on purpose: a
// budget below 135262 wraps and yields the largest budget.
std::uint16_t ChunkBudget(std::uint32_t memoryBudget, std::uint16_t bandCount);

bool IsRecordableRenderer(std::uint32_t rendererId);

class RBPage {
 public:
  RBPage(const PAGESTUFFtag& page, std::uint32_t rendererId, void* hostContext, RBPAGEHANDLE* handle,
         bool direct, std::uint32_t memoryBudget);
  ~RBPage();
  RBPage(const RBPage&) = delete;
  RBPage& operator=(const RBPage&) = delete;

  RBBandOutput* band(std::uint16_t i);
  int PageWrite(bool indexed, const void* data, std::uint16_t length);
  std::uint32_t NewId() { return ++idCounter_; }
  std::uint32_t BrushId(RBPHYSBRUSH* brush);
  void NewScanGroup();

  // The page keeps its first failure in the handle.
  std::uint16_t result() const { return static_cast<std::uint16_t>(handle_->result); }
  void Fail(std::uint16_t code) {
    if (handle_->result == 0) handle_->result = static_cast<std::int16_t>(code);
  }

  const HostMemory& memory() const { return memory_; }
  const PAGESTUFFtag& descriptor() const { return page_; }
  std::uint16_t bandCount() const { return page_.bandCount; }
  std::uint16_t chunkBudget() const { return chunkBudget_; }
  std::int16_t scanGroup() const { return scanGroup_; }
  std::uint32_t serial() const { return serial_; }
  std::uint32_t rendererId() const { return rendererId_; }
  bool direct() const { return (flags_ & 2) != 0; }
  RBGlyphSet* glyphSet() { return glyphSet_; }
  RBPAGEHANDLE* handle() { return handle_; }
  void setHostContext(void* host) { memory_.host = host; }
  // The text entry's blit flag: while set, bit-block transfers carry glyph
  // bitmaps (1: drawn in the text colour through a solid brush).
  std::uint8_t textBlit() const { return textBlit_; }
  void setTextBlit(std::uint8_t flag) { textBlit_ = flag; }
  // The system-drawn text of the page, from its first text run until it closes.
  UserModeTextState* textState() const { return textState_; }
  void setTextState(UserModeTextState* state) { textState_ = state; }
  // A direct page's memory bitmap.
  const BandTarget& target() const { return target_; }
  void setTarget(const BandTarget& target) { target_ = target; }
  // Points a direct page at another bitmap of the same kind.
  void Rebind(const BandTarget& target);
  // The last row of the page in the recorded orientation.
  std::uint16_t lastPageRow() const;
  // The band that holds a row of the recorded orientation (the last band
  // for rows past it).
  std::uint16_t BandOfRow(std::int32_t row) const;

 private:
  bool WriteIndexBlock();
  RBBandOutput* MakeBandOutput(std::uint16_t i);

  std::uint32_t serial_ = 0;
  std::uint32_t flags_ = 0;
  HostMemory memory_;
  std::uint32_t bandTableHandle_ = 0;
  void* bandTable_ = nullptr;
  std::vector<RBBandOutput*> nativeBands_;
  std::uint32_t idCounter_ = 0;
  std::uint32_t indexHandle_ = 0;
  std::uint8_t* index_ = nullptr;
  std::uint32_t rendererId_ = 0;
  PAGESTUFFtag page_{};
  std::uint16_t chunkBudget_ = 0;
  std::int16_t scanGroup_ = 1;
  RBGlyphSet* glyphSet_ = nullptr;
  RBPAGEHANDLE* handle_;
  std::uint32_t listSelector_ = 0;
  BandTarget target_;
  std::uint8_t textBlit_ = 0;
  UserModeTextState* textState_ = nullptr;
};

}  // namespace bandmill
