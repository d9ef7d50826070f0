// The document of a fax printer's job: each page's colour logical page is
// rendered band by band into rows of 1728 pixels of three bytes at 200 dpi
// and handed to the device library's print-to-fax job, which writes the
// job's page files; the job's end finishes its fax schedule.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"
#include "printing/common/cs_mem_block.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"

namespace gdibridge {

// A fax row: 1728 pixels, one byte per colour plane in plane order.
inline constexpr std::uint16_t kFaxRowPixels = 1728;
inline constexpr std::uint32_t kFaxRowBytes = kFaxRowPixels * 3;
inline constexpr std::uint16_t kFaxDpi = 200;

// Seconds spent in this process's fax pages since the last reset, by stage,
// for the benchmark: the bands' replay, the rows' interleaving, the fax
// service's processing of the rows and its end of each page.
struct FaxStageTimes {
  double replay = 0, interleave = 0, process = 0, endPage = 0;
};
FaxStageTimes& FaxDocumentStageTimes();

class FAXDocument : public Document {
 public:
  FAXDocument(DeviceContext* context, std::int32_t* result);
  ~FAXDocument() override;

  std::int32_t Cleanup(DeviceContext* context, CANCEL_STATE cancel, DRIVER_MODE mode, std::uint16_t how) override;
  std::int32_t RenderSimplePage(DeviceContext* context, std::uint16_t logicalPage) override;

  std::uint32_t faxPageCount = 0;
  VdiPrtFaxJob* printJob = nullptr;  // from the first page to the job's end
  HMODULE faxLibrary = nullptr;      // the device library, for the document's life
  decltype(&vdiPrtFaxInit) faxInit = nullptr;
  decltype(&vdiPrtFaxStartPage) faxStartPage = nullptr;
  decltype(&vdiPrtFaxProcess) faxProcess = nullptr;
  decltype(&vdiPrtFaxEndPage) faxEndPage = nullptr;
  decltype(&vdiPrtFaxTerm) faxTerm = nullptr;

 private:
  bool EntriesBound() const;
  // Sends the rows of one rendered band: 0 or the fax service's error.
  std::int32_t SendBandRows(BITMAP_OBJ* band, std::uint16_t rows, std::uint16_t width, std::uint8_t* row);
};

}  // namespace gdibridge
