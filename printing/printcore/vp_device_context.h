// The part of a print job's device context that the printer object library
// reads. The graphics driver's own context record derives from it, so that its
// contexts pass to these functions as they are.
#pragma once

#include <cstdint>

class CSMemCollection;
struct PUBLICPAGEDATA;

struct VPDeviceContext {
  // First, so that the band renderer tells a device context (nonzero) from a
  // memory bitmap (type 0) by the 16 bits at the record's start.
  std::uint16_t deviceType = 0;
  CSMemCollection* memory = nullptr;       // the general memory collection
  char16_t documentName[64] = {};          // copied into the printer's status at job open
  std::uint32_t cancelState = 0;           // handed to the data path at job open
  std::uint32_t openJobOption = 0;         // second value handed to the encapsulator
  std::int32_t dvcValues[4] = {-1, -1, -1, -1};
  PUBLICPAGEDATA* pageData = nullptr;      // the current page
  std::uint16_t paperSource = 0;
  std::uint32_t printerFamily = 0;
  std::uint32_t sourceCommandFlag = 0;
  std::uint32_t jobId = 0;                 // the spooler's job identifier
};
