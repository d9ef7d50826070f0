// Printer DCs: CreateDCW("WINSPOOL", printer) loads the printer's driver in
// this process and enables its device; ResetDCW gives the device a new
// devmode between pages; GetDeviceCaps answers from the device's GDIINFO.
#include "platform/gdi/printer_dc.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ddi/engine_surface.h"
#include "platform/gdi/code_page.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printing.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/registry_read_batch.h"
#include "platform/kernel/error.h"
#include "platform/kernel/modules.h"
#include "platform/print/printer_handle.h"
#include "platform/print/wide_text.h"
#include "platform/print/winspool.h"

namespace lumaro::gdi {
namespace {

// A devmode copied by its own declared sizes; empty for none, or for one
// whose sizes are not sane.
std::vector<uint8_t> CopyDevmode(const DEVMODEW* devmode) {
  if (devmode == nullptr) return {};
  size_t bytes = static_cast<size_t>(devmode->dmSize) + devmode->dmDriverExtra;
  // The declared sizes are refused when the public part ends before dmFields (byte 72: a 64-byte
  // name and four WORDs) or when the sum passes the cap. With dmSize 220 and dmDriverExtra 100,
  // 320 bytes are copied, private driver data included, so the caller's block must really be that
  // long.
  if (devmode->dmSize < offsetof(DEVMODEW, dmFields) || bytes > kMaxDevmodeBytes) return {};
  const auto* p = reinterpret_cast<const uint8_t*>(devmode);
  return std::vector<uint8_t>(p, p + bytes);
}

// Asks twice: the first call only learns the size, the second fills the buffer. The
// PRINTER_INFO_2W and the devmode it points to both live in that buffer, so the devmode is copied
// out before it goes. Empty when either step fails or the printer has no usable devmode.
std::vector<uint8_t> DefaultDevmode(HANDLE spooler) {
  DWORD needed = 0;
  GetPrinterW(spooler, 2, nullptr, 0, &needed);
  // 64-bit words keep the structure's pointers aligned. The size rounds up with one word to spare:
  // 20 bytes give 27 / 8 + 1 = 4 words, and a size of 0 still gives one.
  std::vector<uint64_t> buffer((needed + 7) / 8 + 1);
  if (needed == 0 || !GetPrinterW(spooler, 2, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed)) return {};
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  return CopyDevmode(static_cast<const DEVMODEW*>(info->pDevMode));
}

// Same two-step query as DefaultDevmode; the name is copied because pDriverName points into the
// local buffer. A failed query and a null name both come back as an empty string.
std::u16string DriverName(HANDLE spooler) {
  DWORD needed = 0;
  GetPrinterW(spooler, 2, nullptr, 0, &needed);
  std::vector<uint64_t> buffer((needed + 7) / 8 + 1);
  if (needed == 0 || !GetPrinterW(spooler, 2, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed)) return {};
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  return info->pDriverName ? std::u16string(info->pDriverName) : std::u16string();
}

bool IsWinspool(LPCWSTR driver) {
  return driver != nullptr && CompareNoCase(print::Narrow(driver).c_str(), "WINSPOOL") == 0;
}

// The devmode a configuration module hands out for a create or reset event,
// copied; empty when it hands out none.
std::vector<uint8_t> HandedOut(int result, DEVMODEW* out) {
  // DOCUMENTEVENT_FAILURE is also the callers' starting value, so having no event procedure takes
  // the same path as a refused event, and the out pointer is then not looked at.
  return result != DOCUMENTEVENT_FAILURE ? CopyDevmode(out) : std::vector<uint8_t>{};
}

}  // namespace

// The order matters: the device goes before this reference to the driver module it was enabled
// from, and the spooler handle, which the device was also set up with, closes last. Member
// destructors run only after this body, so relying on them would close the handle too early.
PrinterDc::~PrinterDc() {
  device.reset();
  driver.reset();
  if (config) FreeLibrary(config);
  if (spooler) ClosePrinter(spooler);
}

ddi::EngineDevice* DeviceOf(const DcState& dc) { return dc.printer ? dc.printer->device.get() : nullptr; }

// False for a DC without a printer. The drawing calls ask this before DeviceOf, so a refused DC
// answers FALSE while one that merely has no device answers TRUE.
bool DrawingRefused(const DcState& dc) {
  return dc.printer && (dc.printer->information || dc.printer->in_abort_proc || dc.printer->aborted);
}

int PrinterDeviceCaps(const DcState& dc, int index) {
  ddi::EngineDevice* device = DeviceOf(dc);
  if (!device) return 0;
  const GDIINFO& info = device->Info();
  // A size given as a negative number is in micrometres.
  auto millimetres = [](ULONG v) { return static_cast<LONG>(v) < 0 ? -static_cast<LONG>(v) / 1000 : static_cast<int>(v); };
  switch (index) {
    case DRIVERVERSION: return static_cast<int>(info.ulVersion);
    case TECHNOLOGY: return static_cast<int>(info.ulTechnology);
    // For example, -215900 micrometres becomes 215, the division dropping the remainder, while a
    // plain 210 is taken as millimetres already.
    case HORZSIZE: return millimetres(info.ulHorzSize);
    case VERTSIZE: return millimetres(info.ulVertSize);
    case HORZRES: return static_cast<int>(info.ulHorzRes);
    case VERTRES: return static_cast<int>(info.ulVertRes);
    case BITSPIXEL: return static_cast<int>(info.cBitsPixel);
    case PLANES: return static_cast<int>(info.cPlanes);
    case NUMCOLORS: return static_cast<int>(info.ulNumColors);
    case ASPECTX: return static_cast<int>(info.ulAspectX);
    case ASPECTY: return static_cast<int>(info.ulAspectY);
    case ASPECTXY: return static_cast<int>(info.ulAspectXY);
    case LOGPIXELSX: return static_cast<int>(info.ulLogPixelsX);
    case LOGPIXELSY: return static_cast<int>(info.ulLogPixelsY);
    case PHYSICALWIDTH: return info.szlPhysSize.cx;
    case PHYSICALHEIGHT: return info.szlPhysSize.cy;
    case PHYSICALOFFSETX: return info.ptlPhysOffset.x;
    case PHYSICALOFFSETY: return info.ptlPhysOffset.y;
    case RASTERCAPS:
      // Only the banding bit depends on the device; the four transfer bits are reported for every
      // printer DC that has one.
      return RC_BITBLT | RC_STRETCHBLT | RC_DIBTODEV | RC_STRETCHDIB | (device->Banding() ? RC_BANDING : 0);
    default: return 0;
  }
}

void ClosePrinterDc(DcState& dc) {
  if (!dc.printer) return;
  PrinterDc& p = *dc.printer;
  // A document already aborted is not ended a second time at the device, but its spooler job below
  // is still closed.
  if (p.in_document && p.device && !p.aborted) p.device->EndDoc(ED_ABORTDOC);
  if (p.job) p.job->End({}, true);
  // Must come last, since p refers into this object. If this was the last reference, the
  // destructor now releases the device, driver and printer handle.
  dc.printer.reset();
}

}  // namespace lumaro::gdi

using namespace lumaro::gdi;

namespace {

// Builds the printer state step by step, then attaches it to a fresh DC. PrinterDc owns each
// resource as soon as it is obtained, so an early return releases what was opened through its
// destructor.
HDC CreatePrinterContext(LPCWSTR driver, LPCWSTR device, const DEVMODEW* devmode, bool information) {
  if (!IsWinspool(driver) || device == nullptr || device[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto printer = std::make_shared<PrinterDc>();
  printer->printer = device;
  printer->information = information;
  // The printer's and its driver's records, read from one version of the
  // registry.
  lumaro::RegistryReadBatch one_version;
  if (!OpenPrinterW(device, &printer->spooler, nullptr)) return nullptr;
  lumaro::print::DriverRecord record;
  if (!lumaro::print::ReadDriver(lumaro::print::Narrow(DriverName(printer->spooler).c_str()), &record)) {
    SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
    return nullptr;
  }
  printer->driver = lumaro::ddi::DriverModule::Load(record.driver_file);
  if (!printer->driver) return nullptr;
  // The configuration module is optional: if it is not named, does not load or lacks the export,
  // document_event stays null and creation goes on without events.
  if (!record.config_file.empty() && (printer->config = LoadLibrary(lumaro::ddi::DriverFilePath(record.config_file).c_str())))
    printer->document_event =
        reinterpret_cast<PFN_DrvDocumentEvent>(GetProcAddress(printer->config, "DrvDocumentEvent"));

  // The devmode: the configuration module's for the create event, else the
  // caller's, else the printer's default, else none.
  std::u16string driver_name = u"WINSPOOL", device_name = device;
  // A devmode with unsound sizes comes out empty here, so the module is shown null instead of it
  // and the choice below falls through to the printer's default.
  std::vector<uint8_t> callers = CopyDevmode(devmode);
  DEVMODEW* handed = nullptr;
  int created = DOCUMENTEVENT_FAILURE;
  if (printer->document_event) {
    DOCEVENT_CREATEDCPRE in{driver_name.data(), device_name.data(),
                            callers.empty() ? nullptr : const_cast<DEVMODEW*>(devmode), information ? TRUE : FALSE};
    created = printer->document_event(printer->spooler, HDC{}, DOCUMENTEVENT_CREATEDCPRE, sizeof in, &in,
                                      sizeof handed, &handed);
  }
  lumaro::ddi::DeviceSetup setup;
  setup.printer = device;
  setup.spooler = printer->spooler;
  // Copied now, because the module's own block is given back to it in the closing event.
  setup.devmode = HandedOut(created, handed);
  if (setup.devmode.empty()) setup.devmode = callers;
  if (setup.devmode.empty()) setup.devmode = DefaultDevmode(printer->spooler);
  // No earlier device to take over from; ResetDCW passes the current one here.
  printer->device = lumaro::ddi::EngineDevice::Enable(printer->driver, setup, nullptr);

  HDC hdc;
  if (printer->device) {
    hdc = CreateCompatibleDC(nullptr);
    if (auto state = FindDc(hdc)) {
      // A compatible DC starts as a memory DC with a bitmap. Clearing both and setting the printer
      // is what makes DeviceOf and the drawing calls treat it as a printer DC.
      state->memory = false;
      state->bitmap.reset();
      state->bitmap_handle = HGDIOBJ{};
      state->printer = printer;
    }
  }
  // The module gets back what it handed out, to free it.
  if (created != DOCUMENTEVENT_FAILURE)
    printer->document_event(printer->spooler, hdc, DOCUMENTEVENT_CREATEDCPOST, sizeof handed, handed, 0, nullptr);
  return hdc;
}

// Converts the strings and devmode to wide form and hands them to CreatePrinterContext. The
// converted buffers need only last for that call, which keeps copies of its own.
HDC CreateAnsiContext(LPCSTR driver, LPCSTR device, const DEVMODEA* devmode, bool information) {
  if (driver == nullptr || device == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A devmode whose sizes are not sound fails the call whole rather than
  // printing with settings the caller did not ask for.
  std::vector<BYTE> wide;
  if (devmode != nullptr && !WideDevmode(devmode, &wide)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::u16string wide_driver = AnsiToUtf16(driver), wide_device = AnsiToUtf16(device);
  // A byte vector promises no alignment for a DEVMODEW, so its bytes move into 64-bit words: 221
  // bytes take 28 words.
  std::vector<uint64_t> aligned((wide.size() + 7) / 8);
  if (!wide.empty()) std::memcpy(aligned.data(), wide.data(), wide.size());
  return CreatePrinterContext(wide_driver.c_str(), wide_device.c_str(),
                              wide.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(aligned.data()), information);
}

}  // namespace

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const DEVMODEW* devmode) {
  return CreatePrinterContext(driver, device, devmode, false);
}

// An information context still loads the driver and enables a device, so that it can answer
// capabilities; the flag makes DrawingRefused turn drawing away.
HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const DEVMODEW* devmode) {
  return CreatePrinterContext(driver, device, devmode, true);
}

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODEA* devmode) {
  return CreateAnsiContext(driver, device, devmode, false);
}

HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODEA* devmode) {
  return CreateAnsiContext(driver, device, devmode, true);
}

// Enables a second device from the new devmode and swaps it in only on success. The handle stays
// the same; on failure the result is null and the DC keeps its old device and settings.
HDC ResetDCW(HDC hdc, const DEVMODEW* devmode) {
  auto dc = FindDc(hdc);
  if (!dc || !dc->printer || !dc->printer->device) return nullptr;
  PrinterDc& p = *dc->printer;
  if (p.device->PageOpen()) {
    SetLastError(ERROR_INVALID_PARAMETER);  // not between StartPage and EndPage
    return nullptr;
  }
  // The event takes the address of a pointer, so the devmode goes into a local first; it is null
  // when the caller gave none.
  DEVMODEW* in = const_cast<DEVMODEW*>(devmode);
  DEVMODEW* handed = nullptr;
  int reset = DOCUMENTEVENT_FAILURE;
  if (p.document_event)
    reset = p.document_event(p.spooler, hdc, DOCUMENTEVENT_RESETDCPRE, sizeof in, &in, sizeof handed, &handed);
  lumaro::ddi::DeviceSetup setup;
  setup.printer = p.printer;
  setup.spooler = p.spooler;
  setup.devmode = HandedOut(reset, handed);
  if (setup.devmode.empty()) setup.devmode = CopyDevmode(devmode);
  if (setup.devmode.empty()) setup.devmode = DefaultDevmode(p.spooler);
  // The current device is passed along and must stay alive through this call, so it is replaced
  // only afterwards.
  auto replacement = lumaro::ddi::EngineDevice::Enable(p.driver, setup, p.device.get());
  // The old surface and device go once the new ones stand; inside a document
  // the new surface starts the same document before its next page.
  bool replaced = replacement != nullptr;
  if (replaced) {
    p.device = std::move(replacement);
    // Outside a document nothing has been started on the old surface, so there is nothing to start
    // again.
    if (p.in_document) p.restart_document = true;
  }
  // Depends on the opening event's answer, not on whether the reset worked: the module gets its
  // devmode back even when no new device was made.
  if (reset != DOCUMENTEVENT_FAILURE)
    p.document_event(p.spooler, hdc, DOCUMENTEVENT_RESETDCPOST, sizeof handed, handed, 0, nullptr);
  return replaced ? hdc : HDC{};
}
