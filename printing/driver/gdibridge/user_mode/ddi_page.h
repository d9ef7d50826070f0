// The driver's page object as far as the job's start, end and band
// renderer callbacks use it: its number, the band renderer's handles of its
// two logical pages, where their display lists start, and where its record
// lies in the spool file. Its band planning, spooling and replay are built
// with the page pipeline.
#pragma once

#include <cstdint>

#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/page.h"

namespace gdibridge {

class DDIPage : public Page {
 public:
  // *result: 0. The page description is copied when given.
  DDIPage(DeviceContext* context, std::uint16_t pageNumber, const PUBLICPAGEDATA* data, std::int32_t* result);
  ~DDIPage() override;

  std::int32_t Render(DeviceContext* context, std::uint16_t value, int extra) override;  // always -16
  // Makes the page current, closes its open recordings and replays (their
  // memory back to the general collection) and its temporary display-list
  // file; with clearCurrent the job has no current page afterwards.
  std::int32_t DestroyPage(DeviceContext* context, int clearCurrent) override;
  // 0; -504 without a spool file or for an empty node.
  std::int32_t RegisterPageNode(SpoolFil* spoolFile, PAGENODE node);

  std::int16_t rbPageCount = 0;
  std::uint16_t bandCount = 0;
  std::uint16_t pageNumber = 0;
  std::uint32_t recordLength = 0;
  std::uint32_t recordStart = 0;
  RBPAGEHANDLE* kRecorder = nullptr;
  ReplayPage* kReplayer = nullptr;
  std::int16_t kPageKind = -1;
  RBPAGEHANDLE* colorRecorder = nullptr;
  ReplayPage* colorReplayer = nullptr;
  std::int16_t colorPageKind = -1;
  std::uint32_t kListPosition = 0;
  std::uint32_t colorListPosition = 0;
  std::uint32_t tempFilePosition = 0;
  PUBLICPAGEDATA pageData{};
  BOOL orientationSwapped = 0;
  PAGENODE pageNode{};
};

// The current page as the driver's page object, or null.
inline DDIPage* CurrentDDIPage(DeviceContext* context) { return dynamic_cast<DDIPage*>(context->page); }

}  // namespace gdibridge
