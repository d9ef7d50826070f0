// The demo's resize and sharpness step: docscope's application object in
// this process on a 1700 x 2200 page at 200 dpi, its edit pane used as a
// person would. Resize opened from its command in inches with 50 typed
// into the width percentage (PANE_RESIZE.PNG), its Advanced dialog
// (ADVANCED_RESIZE.PNG), the window after OK (RESIZED.PNG), and Adjust
// Sharpness at +40 with its preview (PANE_SHARPNESS.PNG).
//   viewer_resize_demo <Windows path of the page> <output folder>
#include <cstdio>
#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/codepage.h"
#include "platform/windows.h"
#include "viewer/docscope/adjust/adjust_dlg.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/resize_ids.h"
#include "viewer/docscope/adjust/viewr_edit_vw.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"
#include "viewer/docscope/tools/demo_viewer_app.h"

namespace {

using namespace docscope::adjust;

// Queued input is handled first and one idle pass follows, so work the application leaves to idle
// time is done before the next step reads or pictures its windows.
void Settle(CViewrApp& app) {
  lumaro::dialog::PumpInput();
  app.OnIdle(0);
}

// Looks the pane up through the active MDI child on each call, so no pointer is kept across
// commands. Null when there is no active child or it is not a CSplitterFrame.
CViewrEditVw* Pane(CMainFrame* frame) {
  auto* splitter = dynamic_cast<CSplitterFrame*>(frame->MDIGetActive());
  return splitter ? splitter->GetEditPane() : nullptr;
}

void Type(HWND dialog, int id, const std::string& text) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  // Selects the whole text, so the typed characters replace the old value instead of being added
  // to it.
  SendMessage(edit, EM_SETSEL, 0, -1);
  lumaro::dialog::TypeText(text);
}

bool Write(CViewrApp& app, CMainFrame* frame, const std::string& path) {
  Settle(app);
  return lumaro::dialog::WriteWindowImage(frame->m_hWnd, path);
}

// Returns the dialog that the command put into the edit pane. SendMessage returns only after the
// command is handled, and the dialog is read after Settle; a null handle means there is no pane or
// no dialog in it.
HWND Open(CViewrApp& app, CMainFrame* frame, UINT command) {
  SendMessage(frame->m_hWnd, WM_COMMAND, command, 0);
  Settle(app);
  CViewrEditVw* pane = Pane(frame);
  return pane && pane->m_pAdjustDlg ? pane->m_pAdjustDlg->m_hWnd : HWND();
}

bool Run(const std::string& file, const std::string& out) {
  lumaro::SetRootMeasure(1);
  CViewrApp app;
  // Quoted so that a path with spaces stays one argument. The string must live as long as the
  // application uses m_lpCmdLine, which points into its buffer.
  std::string line = "\"" + file + "\"";
  app.m_lpCmdLine = line.data();
  app.InitApplication();
  if (!app.InitInstance()) return false;
  Settle(app);
  CMainFrame* frame = CMainFrame::Get();
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  CViewrView* view = doc ? doc->GetViewrView() : nullptr;
  if (!frame || !view || !Pane(frame)) return false;
  // At 25 percent a 1700 x 2200 page is drawn as 425 x 550, small enough to leave the pane and the
  // page in one picture.
  view->ZoomTo(25);
  view->ScrollToPosition(POINT{0, 0});
  Settle(app);

  HWND resize = Open(app, frame, kCmdResize);
  if (!resize) return false;
  Type(resize, kIdWidthPercent, "50");
  bool ok = Write(app, frame, out + "/PANE_RESIZE.PNG");
  bool advanced = false;
  // Set before the click on Advanced, since a modal dialog runs its own loop inside that click.
  // The lambda writes to locals of Run by reference, so it is cleared right after.
  lumaro::dialog::SetModalResponder(
      [&](HWND dialog) {
        lumaro::dialog::PumpInput();
        advanced = lumaro::dialog::WriteWindowImage(dialog, out + "/ADVANCED_RESIZE.PNG");
        lumaro::dialog::ClickDlgItem(dialog, IDOK);
      },
      20000);
  lumaro::dialog::ClickDlgItem(resize, kIdAdvanced);
  lumaro::dialog::ClearModalResponder();
  // advanced stays false if the dialog never appeared, which fails the run.
  ok = advanced && ok;
  const KitBitmap* page = doc->GetPageBitmap();
  // The old size is copied out as numbers because the page is fetched again after OK; the earlier
  // pointer is not relied on past the resize.
  const int width = page->width, height = page->height;
  lumaro::dialog::ClickDlgItem(resize, IDOK);
  Settle(app);
  page = doc->GetPageBitmap();
  std::printf("resized: %d x %d became %d x %d at %d x %d dpi\n", width, height, page->width, page->height,
              page->x_resolution, page->y_resolution);
  // Write stands left of && so the picture is made even when an earlier step failed.
  ok = Write(app, frame, out + "/RESIZED.PNG") && ok;

  HWND sharpness = Open(app, frame, kCmdAdjustSharpness);
  if (!sharpness) return false;
  Type(sharpness, kIdSharpnessEdit, "40");
  ok = Write(app, frame, out + "/PANE_SHARPNESS.PNG") && ok;
  lumaro::dialog::ClickDlgItem(sharpness, IDOK);
  Settle(app);
  std::printf("sharpened by 40, pane back to its buttons\n");

  docscope_demo::EndViewer(app, doc);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: viewer_resize_demo <Windows path of the page> <output folder>\n");
    return 64;
  }
  // Both handles name this executable's module and are set before Run constructs the application
  // object.
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  return Run(argv[1], argv[2]) ? 0 : 1;
}
