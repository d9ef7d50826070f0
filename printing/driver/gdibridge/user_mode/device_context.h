// The user-mode record of one print job, DeviceContext, with its job block
// UMJOBDATA, its driver data DRIVERDATA and the page setup record DCINITDATA.
//
// None of them leaves the process, so they are native records holding native
// pointers; the sizes the design quotes stay as marks and version tags
// (kDeviceContextSize is the context's sizeMark and the answer of DCCreate's
// size query; kJobDataSize the job block's blockSize). The context derives
// from the printer object library's VPDeviceContext, so it passes to that
// library's functions as it is; deviceType, the base's first member, is at
// offset 0, where the band renderer tells a device (nonzero) from a memory
// bitmap. Base members used here: deviceType, memory, documentName,
// cancelState, openJobOption, dvcValues, pageData, paperSource,
// printerFamily, sourceCommandFlag, jobId.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/gdi_types.h"
#include "platform/kernel/modules.h"
#include "printing/printcore/page_types.h"
#include "printing/printcore/vp_device_context.h"
#include "printing/render/bandmill/bandmill.h"

class BITMAP_OBJ;
class CSMemCollection;
class CSMutex;
class CSPerPrinter;
class List;
class SpoolFil;
class VirtualPrinter;
class VPCapabilities;

namespace gdibridge {

class Document;
class Page;
struct BlockTable;
struct HostBlockTable;

inline constexpr std::uint16_t kDeviceContextSize = 775;
inline constexpr std::uint32_t kJobDataSize = 5422;
inline constexpr std::uint32_t kDriverDataSize = 1746;
inline constexpr std::uint32_t kDcVersion = 0x102;

// UMJOBDATA::jobFlags.
inline constexpr DWORD kJobOpen = 0x1;
inline constexpr DWORD kJobEnded = 0x2;
inline constexpr DWORD kJobAborted = 0x4;
inline constexpr DWORD kJobPageOpen = 0x8;
inline constexpr DWORD kJobPageStarted = 0x10;

// DeviceContext::jobState.
inline constexpr std::uint32_t kJobStateFaxAbandoned = 2;

// DeviceContext::faxMode.
inline constexpr std::uint32_t kFaxNone = 0;
inline constexpr std::uint32_t kFaxPrinter = 1;
inline constexpr std::uint32_t kFaxScheduled = 2;  // the schedule gave a nonzero fax id

// Where a spooled page's record lies in the spool file; the context keeps a
// singly linked list of them, allocated from its general collection.
struct PAGENODE {
  std::uint16_t pageNumber;
  std::uint32_t recordStart;
  std::uint32_t recordLength;
  PAGENODE* next;
};

// The user-mode job block: the job's spooler identity and flags, the blocks
// gathered for the packet call in progress and the cursor that reads them,
// the realised brushes and the "Bidi" switch.
struct UMJOBDATA {
  HANDLE printerHandle;
  DWORD jobId = 0;
  DWORD jobFlags = 0;
  const std::uint8_t* packetData = nullptr;  // the payload of the packet being dispatched
  std::unique_ptr<BlockTable> blocks;        // packetBlocks and packetSizes, with their ownership
  std::uint32_t readBlock = 0;               // the read cursor: block index ...
  const std::uint8_t* readPtr = nullptr;     // ... and position inside it
  std::uint32_t chunksLeft = 0;              // surface bit chunks still expected
  BOOL lastPending = FALSE;                  // a surface header came with BLOCK_LAST
  List* brushList = nullptr;                 // OURBRUSHOBJ records; a brush number is a position
  HGLOBAL fontFaceNames;                     // the printer's face names (font_query.h), from the first font query
  BOOL bidiSwitched = FALSE;
  std::uint16_t savedBidi = 0;
  std::uint32_t blockSize = 0;               // kJobDataSize while the block is valid
  // "QXQXL05WritePrinter", opened once for the job and acquired per write:
  // the exclusion is the same as opening it for every write.
  std::unique_ptr<CSMutex> writeMutex;

  UMJOBDATA();
  ~UMJOBDATA();
};

// The band renderer's entries, bound by name; six slots are never bound.
using RBOpenPageProc = decltype(&RBOpenPage);
using RBClosePageProc = decltype(&RBClosePage);
using RBColorInfoProc = decltype(&RBColorInfo);
using RBRealizeObjectProc = decltype(&RBRealizeObject);
using RBOutputProc = decltype(&RBOutput);
using RBStretchDIBitsProc = decltype(&RBStretchDIBits);
using RLOpenPageProc = decltype(&RLOpenPage);
using RLRenderRPLProc = decltype(&RLRenderRPL);
using RLClosePageProc = decltype(&RLClosePage);
using RLCompactProc = decltype(&RLCompact);

struct RBPROCTABLE {
  HMODULE module;
  RBOpenPageProc RBOpenPage = nullptr;
  RBColorInfoProc RBColorInfo = nullptr;
  RBClosePageProc RBClosePage = nullptr;
  FARPROC unused3 = nullptr;
  RBStretchDIBitsProc RBStretchDIBits = nullptr;
  FARPROC unused5 = nullptr, unused6 = nullptr, unused7 = nullptr;
  RBRealizeObjectProc RBRealizeObject = nullptr;
  FARPROC unused9 = nullptr;
  RBOutputProc RBOutput = nullptr;
  FARPROC unused11 = nullptr;
  FARPROC RBNTTextOut = nullptr;  // its record types come with the text entries
  RLClosePageProc RLClosePage = nullptr;
  RLRenderRPLProc RLRenderRPL = nullptr;
  RLOpenPageProc RLOpenPage = nullptr;
  RLCompactProc RLCompact = nullptr;
};

// The image-server binding: the library with all eight entries, or none.
// A negative result is a failure; images are the server's handles.
using IssGetProxySizeProc = std::int32_t (*)(const std::uint8_t* image, std::uint32_t* size);
using IssPrintJobCompleteProc = std::int32_t (*)(const char16_t* printerName, std::uint32_t completion);
using IssOpenImageProc = std::int32_t (*)(const std::uint8_t* proxy, std::uint32_t zero, std::uintptr_t* image);
using IssCloseImageProc = std::int32_t (*)(std::uintptr_t image);
// x, y, width and height of the image's source, or of its place on the page.
using IssGetRectProc = std::int32_t (*)(std::uintptr_t image, std::int32_t rect[4]);
using IssGetBitmapInfoProc = std::int32_t (*)(std::uintptr_t image, BITMAPINFOHEADER* header, std::uint32_t size,
                                              std::uint32_t* written);
using IssGetPaletteProc = std::int32_t (*)(std::uintptr_t image, std::uint8_t* table, std::uint32_t size,
                                           std::uint32_t* written);
inline constexpr std::uint32_t kIssDataSize = 38;

struct ISSDATA {
  HMODULE module;               // 0 when not bound
  std::uint16_t imageCount = 0;  // cleared as each page's recording starts
  IssGetRectProc GetSourceInfo = nullptr;
  IssGetRectProc GetDestInfo = nullptr;
  IssGetBitmapInfoProc GetBitmapInfo = nullptr;
  IssGetPaletteProc GetPalette = nullptr;
  IssGetProxySizeProc GetProxySize = nullptr;
  IssPrintJobCompleteProc PrintJobCompleteW = nullptr;
  IssOpenImageProc OpenImage = nullptr;
  IssCloseImageProc CloseImage = nullptr;
};

// The driver data block, made at the first start of a document and freed by
// Disable.
struct DRIVERDATA {
  std::uint16_t value0 = 0;
  std::uint8_t drawingEnabled = 0;  // 0 no page, 1 scanning pass, 2 recording pass
  std::uint8_t pageState[15] = {};
  Page* pageObject = nullptr;       // the current page, the same as the context's page
  std::uint32_t scanPass = 0;
  std::uint32_t kColorKind = 0;
  std::uint32_t colorColorKind = 0;
  std::uint32_t hiColorsForced = 0;
  std::uint32_t trackColors = 0;
  // The page palette's bookkeeping: its indices sorted by colour, how many
  // colours it holds and how many were asked for (from 1; 128 is full), the
  // last three results (tagged, most recent first), and the last 8-bit colour
  // table analysed with its black, grey and colour flags.
  std::uint16_t sortedIndex[256] = {};
  std::uint16_t usedCount = 0;
  std::uint16_t allocCount = 0;
  std::uint32_t recentIndex[3] = {};
  std::uint32_t savedColorTable[256] = {};
  std::uint32_t savedBlack = 0;
  std::uint32_t savedGrey = 0;
  std::uint32_t savedColor = 0;
  std::uint32_t noCacheFlush = 0;
  RBPACALLBACKS rbCallbacks{};
  RBPROCTABLE rbProcs;
  RBPAGEHANDLE* openRecorders[2] = {};
  void* objectCache = nullptr;
  void* dibCache = nullptr;
  void* paintArea = nullptr;
  ISSDATA* imageServer = nullptr;
  // The band renderer's memory blocks by their 32-bit handles.
  std::unique_ptr<HostBlockTable> hostBlocks;

  DRIVERDATA();
  ~DRIVERDATA();
};

// The page setup record NT_FillOutDC builds from the devmode and DCCreate reads.
struct DCINITDATA {
  std::uint16_t printQuality = 0;
  std::uint16_t useImagingMode = 0;
  std::uint16_t greyScale = 0;
  std::uint8_t reserved[14] = {};
  std::uint16_t paperSize = 0;
  std::uint16_t orientation = 0;
  std::uint16_t customWidth = 0;
  std::uint16_t customLength = 0;
  std::uint16_t mediaType = 0;
  std::uint16_t paperSource = 0;
  std::uint16_t installedPens = 0;
  std::int16_t pageResolution[2] = {};
  std::uint32_t setupValue12 = 0;
  std::uint16_t setupValue10 = 0;
  std::uint16_t imagingMode = 0;
  std::int32_t photoPen = 0;
  std::uint32_t mirror = 0;  // not used by DCCreate
};

struct DeviceContext : VPDeviceContext {
  std::uint32_t dcVersion = 0;
  HMODULE coreModule;
  DRIVERDATA* driverData = nullptr;
  std::uint16_t sizeMark = 0;
  CSPerPrinter* perPrinter = nullptr;  // owned
  std::uint32_t jobState = 0;
  std::int32_t drawError = 0;       // sticky: the first negative result of a drawing call
  std::int32_t spoolingState = 0;   // -1 not known yet, 1 through the print manager, 0 not
  std::uint32_t createParam = 0;
  std::uint8_t reservedSetup[14] = {};
  std::uint32_t bandPlanning[2] = {};
  std::uint32_t vpJob = 0;
  char16_t spoolFileName[72] = {};
  char tempFileName[144] = {};      // 8-bit path of a direct job's display-list file
  std::uint32_t tempFileValue = 0;
  std::uint32_t tempFile = 0;
  std::uint8_t reserved8[8] = {};
  std::uint32_t pageSpooling[2] = {};
  std::uint16_t pageCount = 0;
  PAGENODE* lastPageNode = nullptr;
  PAGENODE* firstPageNode = nullptr;
  VirtualPrinter* virtualPrinter = nullptr;
  Document* document = nullptr;     // owned
  CSPerPrinter* vpPerPrinter = nullptr;
  VPCapabilities* capabilities = nullptr;  // owned while no virtual printer is bound
  CSMemCollection* largeMemory = nullptr;  // recording memory
  CSMemCollection* auxMemory = nullptr;    // replay memory
  CSMemCollection* spareMemory = nullptr;
  CSMemCollection* previousMemory = nullptr;
  SpoolFil* spoolFile = nullptr;
  BITMAP_OBJ* kBand = nullptr;
  BITMAP_OBJ* colorBand = nullptr;
  Page* page = nullptr;             // the current page
  std::uint32_t isCopySource = 0;
  std::uint32_t reserved1 = 0;
  std::uint32_t osVersion = 0;
  std::uint16_t asianEnvironment = 0;
  UMJOBDATA* jobData = nullptr;
  std::uint32_t resSynActive = 0;
  void* resSynState = nullptr;
  std::uint32_t reserved2 = 0;
  std::uint32_t faxJob = 0;
  std::uint32_t faxMode = kFaxNone;
  std::uint8_t colorFaxOverride = 0;
  std::uint8_t faxData[128] = {};
  std::uint16_t faxId = 0;
  // The page the application draws on: the devmode's printable width and
  // length, as the engine's surface has them; 0 while no devmode filled the
  // context.
  std::uint16_t surfaceSize[2] = {};
};

inline bool ValidContext(const DeviceContext* context) {
  return context != nullptr && context->sizeMark == kDeviceContextSize;
}

// DCCreate flags and options.
inline constexpr std::uint32_t kDCEnable = 0x1;
inline constexpr std::uint32_t kDCClearCopySource = 0x2;
inline constexpr std::uint32_t kDCSizeQuery = 0x4;
inline constexpr std::uint32_t kDCOwnCapabilities = 0x8;
inline constexpr std::uint32_t kDCReset = 0x10;
inline constexpr std::uint32_t kDCReturnAtOnce = 0x1;
inline constexpr std::uint32_t kDCClearOpenJobOption = 0x2;

// The exported device-context functions.
std::int32_t DCCreate(std::uint32_t flags, std::uint32_t options, DeviceContext* context, CSPerPrinter* printer,
                      const DCINITDATA* setup, PUBLICPAGEDATA* pageData, std::uint16_t deviceType,
                      std::uint32_t createParam);
std::int32_t DCGetVP(DeviceContext* context);
std::int32_t DCReset(DeviceContext* target, DeviceContext* source);
std::int32_t DCDestroy(DeviceContext* context, std::uint32_t flags);
std::int32_t GetDCSpooling(DeviceContext* context);
std::int32_t IsPrintManagerJob(DeviceContext* context);
std::int32_t IsSpooledJob(DeviceContext* context);
// The printer family of a printer index; 0 for an index the table lacks.
std::uint32_t PrinterFamilyOf(std::uint32_t printerIndex);
// Printer indices 31, 33, 36 and 38.
bool IsFaxPrinterIndex(std::uint32_t printerIndex);

}  // namespace gdibridge
