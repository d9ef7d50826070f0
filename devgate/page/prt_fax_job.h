// The print-to-fax job record: one per print job, from vdiPrtFaxInit to
// vdiPrtFaxTerm, holding one count of the image processor.
#pragma once

#include "devgate/page/imgp_processor.h"
#include "devgate/page/page_convert.h"

struct VdiPrtFaxJob {
  LONG device = 0;  // the registry's default device, taken at each page start
  IpHandle conversion = 0;
  devgate::PageFile file;
  WORD page = 0;  // the number the page file got in the directory
  void* outBuf = nullptr;
  DWORD outSize = 0;
  char pageDir[MAX_PATH] = "";
  WORD kind = 0;
  WORD resolution = 0;
  WORD pixels = 0;
  devgate::IpStepList steps;  // the page's own copy of its step list
};

namespace devgate {

inline constexpr DWORD kPrtFaxOutSize = 10240;
// Fax kinds 2 and 3 are colour pages (JPEG), the others bi-level (PCX).
inline constexpr WORD kPrtFaxMaxKind = 5;

}  // namespace devgate
