// The state of one page between icdInit and icdCleanUp, kept in the context
// block. The row window and counters of the analysis are owned separately, so
// that they can be released as soon as the page is done.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "devsupport/pagetrim/dirt_detector.h"
#include "devsupport/pagetrim/edge_tracker.h"
#include "devsupport/pagetrim/pagetrim.h"

namespace pagetrim {

struct PageAnalysis {
  explicit PageAnalysis(const EdgeTrackerSetup& setup) : tracker(setup) {}
  EdgeTracker tracker;
  DirtDetector dirt;
  std::vector<std::uint8_t> grey;  // first bytes of a colour row, read by both
};

struct CropContext {
  // Marks a live context, so that a handle of some other block is refused.
  static constexpr std::uint32_t kSignature = 0x50545243;  // "CRTP"
  std::uint32_t signature = kSignature;
  int resolution = 0;
  int level = 0;
  int bitsPerPixel = 0;
  std::int32_t bytesPerRow = 0;
  bool cropEnabled = false;
  int dirtOption = 0;
  bool photo = false;
  int rowPixels = 0;     // (int)(resolution × 8.64)
  int rowsReceived = 0;  // rows taken so far
  bool finished = false; // icdPostProcess has ended the page
  ICDPROGRESSPROC progress = nullptr;
  LONG_PTR progressValue = 0;
  // Null for pages that are not analysed (fewer than 8 bits per pixel).
  std::unique_ptr<PageAnalysis> analysis;
};

// Fills `context` from the parameter record; false when there is nothing to
// do for the page (neither cropping nor dirt repair asked for).
bool SetUpContext(CropContext& context, const ICDPARAMS& params);

}  // namespace pagetrim
