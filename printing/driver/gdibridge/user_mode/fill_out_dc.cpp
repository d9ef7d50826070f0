// NT_FillOutDC and the colour-fax settings: the devmode's page setup for
// DCCreate, the fax override of a "__fax__" document, banner paper, and the
// job's port: a pooled printer's first port that no job of this process
// holds (with "Bidi" off meanwhile), or the entry the driver user interface
// left for the document under "QXQXL05StartDoc" ("Doc%d", "PortType%d",
// "Port%d"), which is read and deleted.
//
// Mended: the print-to-file target of an entry is read into a bounded
// buffer, and a longer one is refused with -740 rather than cut to another
// file's name; an entry's whole document name is compared, not its first 63
// characters.
#include "printing/driver/gdibridge/user_mode/fill_out_dc.h"

#include <memory>
#include <new>
#include <string>

#include "printing/common/cs_library.h"
#include "printing/common/cs_mutex.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_strings.h"
#include "printing/common/per_cis.h"
#include "printing/driver/gdibridge/user_mode/band_planning.h"
#include "printing/driver/gdibridge/user_mode/bidi_switch.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::int32_t kPortHeld = -15;
constexpr std::int32_t kNoPortBuffers = -16;
constexpr std::int32_t kStoreFailed = -740;
constexpr std::uint16_t kBannerLetter = 269, kBannerA4 = 270;
constexpr std::uint32_t kHandOverEntries = 10;
constexpr std::uint32_t kDevmodeNameChars = kDocumentNameChars - 1;  // what the devmode keeps of a name
constexpr std::uint32_t kTargetChars = 260;    // a print-to-file target: 259 and a terminator
constexpr std::uint32_t kPortChars = 128;
constexpr std::uint32_t kPortBufferChars = 260;

std::u16string Numbered(const char* name, std::uint32_t i) {
  std::u16string text;
  for (const char* c = name; *c; ++c) text.push_back(static_cast<char16_t>(*c));
  text.push_back(static_cast<char16_t>(u'0' + i));
  return text;
}

bool HeldByThisProcess(CSPerPrinter* printer) {
  VirtualPrinter* existing = nullptr;
  return VPFindPointer2(printer, &existing) == 0;
}

// The first port of a pooled printer that no virtual printer of this process
// holds.
std::int32_t SelectFreePooledPort(CSPerPrinter* printer, std::uint32_t flags) {
  auto port = std::unique_ptr<char16_t[]>(new (std::nothrow) char16_t[kPortBufferChars]());
  auto next = std::unique_ptr<char16_t[]>(new (std::nothrow) char16_t[kPortBufferChars]());
  if (!port || !next) return kNoPortBuffers;
  if (!printer->FindFirstPort(port.get())) return kPortHeld;
  for (std::uint32_t tries = 0;; ++tries) {
    printer->SelectPooledPort(port.get());
    if (!(flags & kFillFirstStart) || !HeldByThisProcess(printer)) return 0;
    if (tries + 1 >= printer->PortCount() || !printer->FindNextPort(port.get(), next.get()) || next[0] == 0 ||
        CSiStrcmpi(next.get(), port.get()) == 0)
      return kPortHeld;
    CSiStrcpy(port.get(), next.get());
  }
}

// Whether the entry's stored document name is the job's: the whole stored
// name, so two documents that only begin alike never take each other's
// entry. The job's name is what its devmode holds (at most 255
// characters), so a longer stored name is compared as far as that goes.
bool SameDocument(PerCIS& store, const std::u16string& docKey, const std::u16string& wanted) {
  const std::uint32_t length = store.RetrieveStrLen(docKey.c_str());
  if (length == 0) return false;
  std::u16string name(length + 1, u'\0');
  if (store.RetrieveStr(docKey.c_str(), name.data(), length + 1) != 0) return false;
  name.resize(CSiStrlen(name.c_str()));
  if (name.size() > kDevmodeNameChars && wanted.size() == kDevmodeNameChars) name.resize(kDevmodeNameChars);
  return CSiStrcmpi(name.c_str(), wanted.c_str()) == 0;
}

// The driver user interface's entry for this document, read and deleted.
std::int32_t TakeHandOver(CSPerPrinter* printer, const char16_t* documentName) {
  CSMutex mutex("QXQXL05StartDoc");
  if (mutex.Aquire() != 0) return 0;  // nothing is read without the lock
  struct Release {
    CSMutex& m;
    ~Release() { m.Release(); }
  } release{mutex};
  std::int32_t error = 0;
  PerFriendlyName store(&error, printer);
  if (error < 0) return 0;
  const std::u16string wanted = documentName;
  for (std::uint32_t i = 0; i < kHandOverEntries; ++i) {
    const std::u16string docKey = Numbered("Doc", i), typeKey = Numbered("PortType", i), portKey = Numbered("Port", i);
    if (!SameDocument(store, docKey, wanted)) continue;
    store.Delete(docKey.c_str());
    char16_t type[kPortChars] = {};
    store.RetrieveStr(typeKey.c_str(), type, kPortChars);
    store.Delete(typeKey.c_str());
    std::int32_t result = 0;
    if (CSiStrcmp(type, u"FILE") == 0) {
      char16_t target[kTargetChars] = {};
      if (store.RetrieveStrLen(portKey.c_str()) >= kTargetChars) result = kStoreFailed;
      else if (store.RetrieveStr(portKey.c_str(), target, kTargetChars) == 0) result = printer->SetPrintToFile(target);
    } else {
      char16_t port[kPortChars] = {};
      store.RetrieveStr(portKey.c_str(), port, kPortChars);
    }
    store.Delete(portKey.c_str());
    return result;
  }
  return 0;
}

void FillSetup(DCINITDATA* setup, const NTDEVMODE& devmode, std::uint16_t pens) {
  const DEVMODEW& pub = devmode.dmPublic;
  const BRENMARDEVMODE& own = devmode.dmPrivate;
  setup->greyScale = own.grayscale != 0 ? static_cast<std::uint16_t>(own.grayscale | 0x2) : 0;
  setup->paperSize = static_cast<std::uint16_t>(pub.dmPaperSize);
  setup->orientation = static_cast<std::uint16_t>(pub.dmOrientation);
  setup->customWidth = own.customWidth;
  setup->customLength = own.customLength;
  setup->mediaType = own.mediaType;
  setup->paperSource = own.paperSource;
  setup->installedPens = pens;
  setup->pageResolution[0] = pub.dmPrintQuality;
  setup->pageResolution[1] = pub.dmYResolution;
  const bool manual = setup->useImagingMode != 0;
  setup->setupValue12 = manual ? own.colorSettingB : 0;
  setup->setupValue10 = manual ? own.colorLevel : 2;
  setup->imagingMode = manual ? own.colorSettingA : 1;
  setup->photoPen = static_cast<std::int16_t>(own.paperOption);
  setup->mirror = own.mirror;
}

}  // namespace

void SetColorFaxPrintDevModeNT(NTDEVMODE* devmode) {
  DEVMODEW& pub = devmode->dmPublic;
  BRENMARDEVMODE& own = devmode->dmPrivate;
  pub.dmOrientation = 1;
  pub.dmCopies = 1;
  pub.dmDefaultSource = 15;
  pub.dmICMMethod = 1;
  pub.dmICMIntent = 3;
  pub.dmMediaType = 1;
  pub.dmDitherType = 1;
  own.qualityType = 1;
  own.mediaType = 1;
  own.manualColor = 0;
  own.colorSettingA = 1;
  own.grayscale = 0;
  own.colorLevel = 2;
  own.paperSource = 7;
  own.colorSettingB = 0;
  own.reverseOrder = 0;
  own.mirror = 0;
  own.pagesPerSheet = 1;
  own.posterTiles = 1;
}

// The job's page object: page 1 at the first start; on a reset the next
// page, in place of the previous one. On failure the job has no page.
static std::int32_t MakePageObject(DeviceContext* context, const PUBLICPAGEDATA& data, bool firstStart) {
  DRIVERDATA* driver = context->driverData;
  if (driver == nullptr) return 0;
  std::int32_t result = 0;
  const std::uint16_t number = firstStart ? 1 : static_cast<std::uint16_t>(context->pageCount + 1);
  auto* page = new (std::nothrow) DDIPage(context, number, &data, &result);
  if (page == nullptr) result = -3;
  if (!firstStart && driver->pageObject != nullptr) {
    Page* previous = driver->pageObject;
    previous->DestroyPage(context, 0);
    delete previous;
  }
  if (page == nullptr || result < 0) {
    if (page != nullptr) page->DestroyPage(context, 1);
    delete page;
    context->page = nullptr;
    context->pageData = nullptr;
    driver->pageObject = nullptr;
    return result;
  }
  driver->pageObject = context->page = page;
  context->pageData = &page->pageData;
  return 0;
}

std::int32_t NT_FillOutDC(DeviceContext* context, NTDEVMODE devmode, std::uint32_t flags) {
  PUBLICPAGEDATA page{};
  context->deviceType = 1;
  const bool firstStart = !(flags & kFillReset);
  BRENMARDEVMODE& own = devmode.dmPrivate;
  own.printerName[kPrinterNameChars - 1] = 0;
  own.documentName[kDocumentNameChars - 1] = 0;
  std::int32_t result = 0;
  std::unique_ptr<CSPerPrinter> printer;
  if (firstStart || context->perPrinter == nullptr) printer.reset(new CSPerPrinter(&result, u"", own.printerName));
  else printer.reset(new CSPerPrinter(*context->perPrinter));
  if (result < 0) return result;

  if (firstStart) {
    if ((result = CSLoadLibrary(u"printcore.DLL", &context->coreModule)) < 0) return result;
    if (!context->coreModule) return -2800;
    context->colorFaxOverride = 0;
    if (CSiStrcmp(own.documentName, u"__fax__") == 0) {
      std::int32_t error = 0;
      PerMachine machine(&error);
      if (machine.RetrieveOrStoreWord(u"ColorFaxOverride", std::uint16_t{0}) == 0) context->colorFaxOverride = 1;
    }
  }
  if (context->colorFaxOverride == 1) SetColorFaxPrintDevModeNT(&devmode);
  if (own.banner == 1 && (devmode.dmPublic.dmPaperSize == 1 || devmode.dmPublic.dmPaperSize == 9)) {
    devmode.dmPublic.dmPaperSize = devmode.dmPublic.dmPaperSize == 1 ? kBannerLetter : kBannerA4;
    own.reverseOrder = 0;
  }
  DCINITDATA setup;
  setup.printQuality = own.qualityType;
  setup.useImagingMode = own.manualColor;

  if (firstStart) {
    if (printer->IsPrinterPooled()) {
      context->jobData->bidiSwitched = TRUE;
      TurnBiDiOff(&context->jobData->savedBidi);
      if ((result = SelectFreePooledPort(printer.get(), flags)) < 0) return result;
    } else {
      context->jobData->bidiSwitched = FALSE;
      if ((result = TakeHandOver(printer.get(), own.documentName)) < 0) return result;
    }
    CSiStrncpy(context->documentName, own.documentName, 63);
    context->documentName[63] = 0;
  }
  if ((flags & kFillFirstStart) && HeldByThisProcess(printer.get())) return kPortHeld;

  VPCapabilities* capabilities = nullptr;
  if ((result = VPCapGetPtr2(&capabilities, printer.get())) < 0) return result;
  struct FreeCapabilities {
    VPCapabilities* c;
    ~FreeCapabilities() { VPCapFreePtr(c); }
  } freeCapabilities{capabilities};
  std::uint16_t pens = 0;
  if ((result = GetPenInfo(capabilities, &devmode, &pens, printer.get())) < 0) return result;
  FillSetup(&setup, devmode, pens);

  result = DCCreate(flags | kDCOwnCapabilities, kDCReturnAtOnce, context, printer.get(), &setup, &page, 1, 0);
  if (result < 0) return result;
  context->surfaceSize[0] = devmode.dmPrivate.printableWidth;
  context->surfaceSize[1] = devmode.dmPrivate.printableLength;
  context->spoolingState = 0;
  if (context->document != nullptr)
    context->document->GetConfigFromDevmode(&devmode, static_cast<std::uint16_t>(devmode.dmPublic.dmOrientation));
  if (firstStart && context->driverData == nullptr) {
    context->driverData = new (std::nothrow) DRIVERDATA();
    if (context->driverData == nullptr) return -3;
  }
  return MakePageObject(context, page, firstStart);
}

}  // namespace gdibridge
