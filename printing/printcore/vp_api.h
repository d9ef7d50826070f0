// The printer object library's plain functions: the virtual printer's C
// wrappers, error reporting, port queries and the module hooks.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "printing/printcore/page_types.h"
#include "printing/printcore/printcore_api.h"

class BITMAP_OBJ;
class CSPerPrinter;
class VirtualPrinter;
class VPCapabilities;
struct VPDeviceContext;

extern "C" {
// Capabilities of the printer (its capability file from the printer data
// "QXCFileName"): 0; -4 when the object cannot be allocated; its error.
PRINTCORE_API std::int32_t VPCapGetPtr2(VPCapabilities** place, CSPerPrinter* printer);
PRINTCORE_API void VPCapFreePtr(VPCapabilities* capabilities);

// 0; -3 no memory; -904 when the table holds 10; the printer's construction
// error. On failure the error is reported (BrmHandleError) and the place is null.
PRINTCORE_API std::int32_t VPCreate2(CSPerPrinter* printer, VirtualPrinter** place, std::uint32_t reserved,
                                     std::uint32_t jobId);
// 0, or -904 when the table does not hold it (it is then not deleted).
PRINTCORE_API std::int32_t VPDestroy(VirtualPrinter* printer);
// 0 with this process's virtual printer of the printer (port and name, without
// regard to case), -903 with null.
PRINTCORE_API std::int32_t VPFindPointer2(CSPerPrinter* printer, VirtualPrinter** place);
// Finds the printer's virtual printer, or makes one for the job: 0, or -903.
PRINTCORE_API std::int32_t VPGetPointer2(CSPerPrinter* printer, VirtualPrinter** place, CSPerPrinter** printerPlace,
                                         std::uint32_t jobId);
PRINTCORE_API std::int32_t VPGetPathAttributes(CSPerPrinter* printer, std::int32_t* spooling, std::int32_t* networked,
                                               std::int32_t* printToFile);
PRINTCORE_API std::int32_t GetPathAttributes(CSPerPrinter* printer, std::int32_t* spooling, std::int32_t* networked,
                                             std::int32_t* printToFile);
PRINTCORE_API std::int32_t VPSetAlignState(CSPerPrinter* printer, std::int32_t state);

PRINTCORE_API std::int32_t VPStartPage(VirtualPrinter* printer, VPDeviceContext* context, PUBLICPAGEDATA* page,
                                       std::uint16_t pageIndex, std::uint32_t reserved,
                                       std::uint16_t referenceYResolution, std::uint16_t pageXResolution,
                                       std::uint16_t pageYResolution);
PRINTCORE_API std::int32_t VPSetGraphicsMode(VirtualPrinter* printer, VPDeviceContext* context, PUBLICPAGEDATA* page,
                                             BITMAP_OBJ* colour, std::uint16_t cx, std::uint16_t cy,
                                             BITMAP_OBJ* black, std::uint16_t kx, std::uint16_t ky);
PRINTCORE_API std::int32_t VPTopOfPage(VirtualPrinter* printer, VPDeviceContext* context, PUBLICPAGEDATA* page);
PRINTCORE_API std::int32_t VPReceiveBitmaps(VirtualPrinter* printer, VPDeviceContext* context, PUBLICPAGEDATA* page,
                                            std::int16_t colourX, std::int16_t colourY, BITMAP_OBJ* colour,
                                            std::uint16_t cx, std::uint16_t cy, std::int16_t blackX,
                                            std::int16_t blackY, BITMAP_OBJ* black, std::uint16_t kx,
                                            std::uint16_t ky, std::int16_t* out1, std::int16_t* out2,
                                            std::int32_t mirror);
PRINTCORE_API std::int32_t VPReceiveBlankBand(VirtualPrinter* printer, VPDeviceContext* context,
                                              std::int32_t distance2400);
PRINTCORE_API std::int32_t VPEndPage(VirtualPrinter* printer, VPDeviceContext* context, std::int32_t* out1,
                                     std::int32_t* out2);
PRINTCORE_API std::int32_t VPPageScanComplete(VirtualPrinter* printer, VPDeviceContext* context, PUBLICPAGEDATA* page,
                                              std::int32_t flag);

// 900 when a virtual printer on the port is busy, 901 when not, -903 for null.
PRINTCORE_API std::int32_t IsVPPortBusy(const char16_t* port);
PRINTCORE_API std::int32_t SetVPPortNotBusy2(CSPerPrinter* printer);
// which 0: cancel state, 1: driver mode. 0, or -4 without an entry.
PRINTCORE_API std::int32_t BrmSetCancelState2(CSPerPrinter* printer, std::int32_t which, std::int32_t value);

PRINTCORE_API std::int32_t BrmForceLoad();
PRINTCORE_API std::int32_t BrmHandleError(std::int32_t error, CSPerPrinter* printer, std::int16_t flag);
PRINTCORE_API std::int32_t BrmHandleError2(std::int32_t error, const char16_t* port, std::int16_t flag);
PRINTCORE_API std::int32_t BrmLogInternalError(std::int32_t error, const char* sourceFile, std::int32_t line);
PRINTCORE_API std::int32_t BrmYield(void* context, std::int32_t, std::int32_t);
PRINTCORE_API std::int32_t CheckAsianEnv();

// 1 LPT or DOT4, 2 COM, 4 FILE or a drive path, 5 anything else.
PRINTCORE_API std::int32_t GetPortType(const char16_t* port);
PRINTCORE_API int BidiEnabled(const char16_t* port, const char16_t* printerName, std::uint32_t flags);
// 0 with the flag, -1 when the store cannot be opened.
PRINTCORE_API std::int32_t PenQueriesEnabled(std::int32_t* flag);
PRINTCORE_API void QXPlaneMirror(TQXRaster* raster);
PRINTCORE_API std::int32_t ConvertQualityTypeToQXTNType(std::int32_t qualityType);
PRINTCORE_API std::uint32_t GetJobId(VPDeviceContext* context);

PRINTCORE_API HMODULE VP_GetOSBinary(const char16_t* fileName, const char16_t* unused, std::int32_t byName);
PRINTCORE_API std::int32_t VP_LoadVCOMMLib();
PRINTCORE_API std::int32_t VP_UnloadVCOMMLib();
// The fax schedule of faxflow: its entry's result; -2800 when faxflow cannot be
// loaded, -2802 when the entry is missing (a fax job is never reported as
// scheduled without it).
PRINTCORE_API std::int32_t VP_StartFax(std::uint32_t* faxJob, std::uint8_t* data128, std::uint16_t* faxId);
PRINTCORE_API std::int32_t VP_FinishFax(std::uint32_t faxJob, std::int32_t cancelled, std::uint16_t pageCount);
PRINTCORE_API std::int32_t VP_UpdateCounter(std::int32_t deviceNumber, std::int32_t counter);
}
