// Any bytes as a capability file: every reader call stays inside the file.
#include <cstddef>
#include <cstdint>

#include "printing/printcore/vp_capabilities.h"

// The reader's error code is not looked at, so the calls below also run on input the constructor
// refused, and each must cope with it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int32_t error = 0;
  VPCapabilities caps(data, static_cast<std::uint32_t>(size), &error);
  EscapeStruct table;
  caps.FillEscapeTable(&table);
  BASICINFO basic;
  caps.GetBasicInfo(&basic);
  PAPERRANGE range;
  caps.GetCustomPaperRange(&range, 600, 600);
  char16_t text[40];
  caps.GetModelName(text);
  caps.GetDeviceID(text);
  caps.GetHelpFileName(text);
  std::uint32_t index;
  caps.GetPrinterIndex(&index);
  PrintMode mode;
  caps.GetPrintMode(&mode, GetPrintModeParams());
  SupportedPaperSizes papers;
  if (caps.GetSupportedPaperSizes(papers) == 0) {
    for (const PaperSizeDescriptor* p = papers.begin(); p != papers.end(); ++p) {
      PAPERFORMAT format;
      // Landscape, booklet and a custom size are asked for together to reach the turning and
      // halving steps. A custom size without the booklet flag gives 1800 * 600 / 300 = 3600 wide
      // and 1200 long.
      p->getPaperFormat(&format, 600, 300, 2, 1200, 1800, 1);
    }
  }
  SupportedMedia media;
  caps.GetSupportedMedia(media);
  Res_2d res;
  caps.GetGDIRes(&res, 0, 1);
  SupportedPaperSrc sources;
  caps.GetSupportedPaperSrc(sources);
  EncapsulatorData encapsulator;
  caps.GetEncapsulatorData(&encapsulator);
  return 0;
}
