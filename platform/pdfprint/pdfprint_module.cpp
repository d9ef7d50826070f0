// pdfprint.dll: a user-mode printer driver whose documents come out as PDF
// files. This file holds its registration (DrvEnableDriver and its table),
// the device (DrvEnablePDEV from the devmode and the printer data) and the
// surface: an engine bitmap of the printable area, 24 bits a pixel, hooked
// so that every drawing call reaches the driver first.
#include <cstring>
#include <iterator>

#include "platform/kernel/module_definition.h"
#include "platform/pdfprint/pdf_device.h"
#include "platform/windows.h"

namespace pdfprint {

// The engine hands back in dhpdev the pointer that EnablePDEV returned, so the cast restores the
// Device. A null surface gives null, which the drawing functions check before they touch the
// context.
Device* DeviceOf(SURFOBJ* surface) { return surface ? static_cast<Device*>(surface->dhpdev) : nullptr; }

namespace {

// A hook bit set here needs its Drv function in EnableDriver's table, since the engine then calls
// the driver instead of drawing by itself.
constexpr FLONG kHooks = HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT | HOOK_PAINT | HOOK_STROKEPATH |
                         HOOK_FILLPATH | HOOK_LINETO | HOOK_COPYBITS;

// The Device made here belongs to the engine as an opaque handle until DisablePDEV deletes it. The
// null check comes before the allocation, so a refused call leaves nothing to free.
DHPDEV EnablePDEV(DEVMODEW* devmode, LPWSTR, ULONG pattern_count, HSURF* patterns, ULONG caps_size, ULONG* caps,
                  ULONG info_size, DEVINFO* info, HDEV hdev, LPWSTR, HANDLE printer) {
  if (caps == nullptr || info == nullptr) return nullptr;
  auto* d = new Device;
  d->printer = printer;
  d->hdev = hdev;
  d->page = ReadPageSetup(devmode, printer);
  for (ULONG i = 0; patterns && i < pattern_count; ++i) patterns[i] = HSURF{};
  const PageSetup& p = d->page;
  GDIINFO gdi{};
  gdi.ulVersion = 0x5000;
  gdi.ulTechnology = DT_RASPRINTER;
  // Whole millimetres, the fraction dropped: 2400 pixels at 300 dpi give 2400 * 254 / 3000 = 203.
  gdi.ulHorzSize = static_cast<ULONG>(d->Width() * 254 / (p.dpi * 10));
  gdi.ulVertSize = static_cast<ULONG>(d->Height() * 254 / (p.dpi * 10));
  gdi.ulHorzRes = static_cast<ULONG>(d->Width());
  gdi.ulVertRes = static_cast<ULONG>(d->Height());
  gdi.cBitsPixel = 24;
  gdi.cPlanes = 1;
  gdi.ulNumColors = 0xFFFFFFFF;
  gdi.ulLogPixelsX = gdi.ulLogPixelsY = static_cast<ULONG>(p.dpi);
  gdi.ulAspectX = gdi.ulAspectY = static_cast<ULONG>(p.dpi);
  // The diagonal of the two equal aspects, with 1.414 for the square root of two: 300 gives 424.
  gdi.ulAspectXY = static_cast<ULONG>(p.dpi * 1414 / 1000);
  // Three style steps a style unit: the dashes of the screen's pens.
  gdi.xStyleStep = gdi.yStyleStep = 1;
  // One step a pixel and three steps a unit make a style unit three pixels long, the same factor
  // SetLine uses for its dashes. Change both together.
  gdi.denStyleStep = 3;
  // The offset and size describe the whole sheet, the resolution above only its printable area, so
  // surface pixel (0, 0) lies one border in from the paper's corner.
  gdi.ptlPhysOffset = POINTL{p.border, p.border};
  gdi.szlPhysSize = SIZEL{p.paper_width, p.paper_height};
  gdi.ulDevicePelsDPI = static_cast<ULONG>(p.dpi);
  // The smaller size wins: a shorter caller's structure is not overrun, and a longer one keeps its
  // tail as it was.
  std::memcpy(caps, &gdi, std::min<size_t>(caps_size, sizeof gdi));
  DEVINFO dev{};
  dev.flGraphicsCaps = GCAPS_ALTERNATEFILL | GCAPS_WINDINGFILL;
  dev.iDitherFormat = BMF_24BPP;
  d->palette = EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0);
  dev.hpalDefault = d->palette;
  std::memcpy(info, &dev, std::min<size_t>(info_size, sizeof dev));
  return d;
}

void CompletePDEV(DHPDEV, HDEV) {}

// The delete comes last because the calls before it still work on the Device, and the palette
// handle from EnablePDEV is read from it.
void DisablePDEV(DHPDEV pdev) {
  auto* d = static_cast<Device*>(pdev);
  CloseDocument(*d);
  ReleaseFaces(*d);
  EngDeletePalette(d->palette);
  delete d;
}

HSURF EnableSurface(DHPDEV pdev) {
  auto* d = static_cast<Device*>(pdev);
  // Scan lines are padded to 32 bits: 2401 pixels need 7203 bytes and get 7204.
  d->stride = ((d->Width() * 24 + 31) / 32) * 4;
  d->bits_size = static_cast<size_t>(d->stride) * static_cast<size_t>(d->Height());
  d->bits.reset(new uint8_t[d->bits_size]);  // left untouched until the engine draws
  d->bits_white = false;
  // The bitmap is laid over d->bits rather than memory of its own, so that buffer must outlive the
  // surface.
  HBITMAP bitmap =
      EngCreateBitmap(SIZEL{d->Width(), d->Height()}, d->stride, BMF_24BPP, BMF_TOPDOWN, d->bits.get());
  d->surface = HandleCast<HSURF>(bitmap);
  if (!d->surface || !EngAssociateSurface(d->surface, d->hdev, kHooks)) return HSURF{};
  return d->surface;
}

void DisableSurface(DHPDEV pdev) {
  auto* d = static_cast<Device*>(pdev);
  if (d->surface) EngDeleteSurface(d->surface);
  // With the handle cleared, a repeated call deletes nothing.
  d->surface = HSURF{};
}

BOOL EnableDriver(ULONG version, ULONG size, DRVENABLEDATA* data) {
  // Static because the engine receives a pointer to the table, which has to stay valid after this
  // function returns.
  static DRVFN table[] = {
      {INDEX_DrvEnablePDEV, reinterpret_cast<PFN>(&EnablePDEV)},
      {INDEX_DrvCompletePDEV, reinterpret_cast<PFN>(&CompletePDEV)},
      {INDEX_DrvDisablePDEV, reinterpret_cast<PFN>(&DisablePDEV)},
      {INDEX_DrvEnableSurface, reinterpret_cast<PFN>(&EnableSurface)},
      {INDEX_DrvDisableSurface, reinterpret_cast<PFN>(&DisableSurface)},
      {INDEX_DrvStartDoc, reinterpret_cast<PFN>(&StartDoc)},
      {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&EndDoc)},
      {INDEX_DrvStartPage, reinterpret_cast<PFN>(&StartPage)},
      {INDEX_DrvSendPage, reinterpret_cast<PFN>(&SendPage)},
      {INDEX_DrvTextOut, reinterpret_cast<PFN>(&TextOut)},
      {INDEX_DrvStrokePath, reinterpret_cast<PFN>(&StrokePath)},
      {INDEX_DrvFillPath, reinterpret_cast<PFN>(&FillPath)},
      {INDEX_DrvLineTo, reinterpret_cast<PFN>(&LineTo)},
      {INDEX_DrvPaint, reinterpret_cast<PFN>(&Paint)},
      {INDEX_DrvBitBlt, reinterpret_cast<PFN>(&BitBlt)},
      {INDEX_DrvCopyBits, reinterpret_cast<PFN>(&CopyBits)},
      {INDEX_DrvStretchBlt, reinterpret_cast<PFN>(&StretchBlt)},
  };
  if (!data || size < sizeof(DRVENABLEDATA) || version < DDI_DRIVER_VERSION_NT5) return FALSE;
  data->iDriverVersion = DDI_DRIVER_VERSION_NT5;
  data->c = static_cast<ULONG>(std::size(table));
  data->pdrvfn = table;
  return TRUE;
}

// The size is stored before the buffer is checked, so a caller passing no buffer learns how much
// to allocate even though the result is FALSE.
BOOL QueryDriverInfo(DWORD mode, PVOID buffer, DWORD size, PDWORD needed) {
  if (mode != DRVQUERY_USERMODE || needed == nullptr) return FALSE;
  *needed = sizeof(DWORD);
  if (buffer == nullptr || size < sizeof(DWORD)) return FALSE;
  *static_cast<DWORD*>(buffer) = 1;
  return TRUE;
}

void DisableDriver() {}

BOOL Entry(HINSTANCE, DWORD, LPVOID) { return TRUE; }

const lumaro::ModuleExport kExports[] = {
    {"DrvEnableDriver", 0, LUMARO_EXPORT_ADDRESS(EnableDriver)},
    {"DrvQueryDriverInfo", 0, LUMARO_EXPORT_ADDRESS(QueryDriverInfo)},
    {"DrvDisableDriver", 0, LUMARO_EXPORT_ADDRESS(DisableDriver)},
};

}  // namespace
}  // namespace pdfprint

LUMARO_DEFINE_MODULE(pdfprint, "pdfprint.dll", pdfprint::Entry, pdfprint::kExports)
