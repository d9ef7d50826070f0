// Printer DCs inside the drawing layer (internal to platform): what a printer
// DC holds, and the printer forms of the drawing calls. The drawing calls
// hand a printer DC to these before they paint: each turns the call, once,
// into the engine-level calls it becomes and gives them to the device, which
// keeps them for the page's bands or plays them at once.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ddi/engine_device.h"
#include "platform/ddi/page_ops.h"
#include "platform/ddi/winddiui.h"
#include "platform/gdi/objects.h"
#include "platform/print/job_table.h"

namespace lumaro::gdi {

class FontFace;

struct PrinterDc {
  ~PrinterDc();

  std::u16string printer;
  HANDLE spooler;  // the printer, open for the DC's life
  std::shared_ptr<ddi::DriverModule> driver;
  HMODULE config;  // the driver's user-interface module, when it has one
  PFN_DrvDocumentEvent document_event = nullptr;
  std::unique_ptr<ddi::EngineDevice> device;

  // The document in progress.
  bool in_document = false;
  bool restart_document = false;  // a reset made a new surface: DrvStartDoc before the next page
  std::u16string document;
  std::unique_ptr<print::OpenJob> job;

  // An information context: answers and measures as the printer's DC, prints nothing.
  bool information = false;
  // SetAbortProc's procedure, asked before each page (and band) goes to the
  // driver; drawing on the DC is refused while it runs, since it may pump
  // messages whose handlers draw. Once it answers FALSE the document is
  // discarded and every call but EndDoc and AbortDoc fails.
  BOOL (*abort_proc)(HDC, int) = nullptr;
  bool in_abort_proc = false;
  bool aborted = false;

  // An ExtTextOut's opaque rectangle and colour, waiting for the run it goes with.
  struct Opaque {
    RECT rect;
    COLORREF color;
  };
  std::optional<Opaque> pending_opaque;
};

// The device of a printer DC, or null when it has none (or no page is open
// there is nothing to draw on: the calls still answer as drawn).
ddi::EngineDevice* DeviceOf(const DcState& dc);

// A printer DC that takes no drawing now: an information context, a DC whose
// abort procedure runs, or one whose document was aborted by it.
bool DrawingRefused(const DcState& dc);

// A printer DC's capabilities, answered from its device's GDIINFO.
int PrinterDeviceCaps(const DcState& dc, int index);
// Ends what a printer DC holds before it goes (an open document is aborted).
void ClosePrinterDc(DcState& dc);

// The drawing calls on a printer DC, in the memory DC's coordinates and
// pixel rules; TRUE as the memory DC answers.
BOOL PrintBlit(DcState& dc, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
               int sheight, DWORD rop);
BOOL PrintFillRect(DcState& dc, const RECT& rect, const BrushObject& brush);
BOOL PrintFrameRect(DcState& dc, const RECT& rect, const BrushObject& brush);
BOOL PrintFocusRect(DcState& dc, const RECT& rect);
BOOL PrintFillRegion(DcState& dc, const Region& region, const BrushObject& brush);
BOOL PrintLine(DcState& dc, POINT from, POINT to);
BOOL PrintPolyline(DcState& dc, const POINT* points, int count);
BOOL PrintRectangle(DcState& dc, int left, int top, int right, int bottom);
BOOL PrintEllipse(DcState& dc, int left, int top, int right, int bottom);
BOOL PrintPolygon(DcState& dc, const POINT* points, int count);
// ExtTextOut's opaque rectangle (device coordinates), then each run a memory
// DC would draw with DrawRun.
void PrintOpaqueRect(DcState& dc, const RECT& rect);
void PrintTextRun(DcState& dc, const std::shared_ptr<const FontFace>& face, int x, int top, std::u16string_view text,
                  const INT* dx, bool opaque, const RECT* clip, int underline_index);

}  // namespace lumaro::gdi
