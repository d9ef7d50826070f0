// The demo's annotation step: docscope's application object in this
// process on a 200-dpi letter page at 50 %, one drawing object of every
// kind drawn with the view's tools by scripted drags as a person would
// (their dialogs answered), one of them selected (ANNOTATED_VIEW.PNG); the
// page saved with the objects merged into it (ANNOTATED_PAGE.PNG); then a
// blank page with the thirteen cover-page fields (COVER_FIELDS.PNG).
//   viewer_annotate_demo <Windows path of the page> <Windows path of a BMP> <output folder>
#include <cstdio>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/dialog/scripted_pointer.h"
#include "platform/gdi/window_dc.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/edit/tool_state.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"
#include "viewer/docscope/tools/demo_viewer_app.h"

namespace {

namespace dlg = lumaro::dialog;

void Settle(CViewrApp& app) {
  dlg::PumpInput();
  app.OnIdle(0);
}

// A tool's command and a drag with it; `answer` answers the dialog it opens.
void Draw(CViewrApp& app, CViewrView* view, UINT command, POINT from, POINT to, dlg::ModalResponder answer = nullptr) {
  if (answer) dlg::SetModalResponder(std::move(answer), 20000);
  view->OnObjectCommand(command);
  dlg::Drag(view->m_hWnd, from, to);
  dlg::ClearModalResponder();
  Settle(app);
}

dlg::ModalResponder Typing(int edit, const std::string& text) {
  return [edit, text](HWND dialog) {
    SetDlgItemText(dialog, edit, text.c_str());
    dlg::ClickDlgItem(dialog, IDOK);
  };
}

bool WriteView(CViewrApp& app, CMainFrame* frame, CViewrView* view, const std::string& path) {
  view->Invalidate(FALSE);
  Settle(app);
  return dlg::WriteWindowImage(frame->m_hWnd, path);
}

int CountObjects(CViewrDoc* doc) { return static_cast<int>(doc->m_pCurrentPage->m_objects.GetCount()); }

bool Run(const std::string& file, const std::string& picture, const std::string& out) {
  CViewrApp app;
  std::string line = "\"" + file + "\"";
  app.m_lpCmdLine = line.data();
  app.InitApplication();
  if (!app.InitInstance()) return false;
  Settle(app);
  CMainFrame* frame = CMainFrame::Get();
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  CViewrView* view = doc ? doc->GetViewrView() : nullptr;
  if (!frame || !view) return false;
  view->ZoomTo(50);
  view->ScrollToPosition(POINT{0, 0});
  Settle(app);

  // One of each kind, in client pixels at 50 %.
  Draw(app, view, 36264, POINT{30, 40}, POINT{380, 90});                        // line
  Draw(app, view, 36288, POINT{30, 120}, POINT{200, 220});                      // rectangle
  Draw(app, view, 36286, POINT{40, 250}, POINT{400, 280});                      // highlight
  Draw(app, view, 36265, POINT{250, 110}, POINT{400, 230}, Typing(docscope::dlg::kPathEdit, picture));  // picture
  Draw(app, view, 36258, POINT{30, 320}, POINT{330, 360}, Typing(docscope::dlg::kTextEdit, "Annotated in the viewer"));
  Draw(app, view, 36297, POINT{250, 390}, POINT{420, 470}, Typing(docscope::dlg::kTextEdit, "Call back Monday"));
  Draw(app, view, 36275, POINT{30, 400}, POINT{230, 425});                      // cover field: sender name
  // A polygon, which no command offers: its kind set directly, a corner a click.
  docscope::edit::SetCurrentTool(10);
  for (POINT corner : {POINT{60, 500}, POINT{200, 480}, POINT{160, 560}, POINT{60, 500}}) {
    dlg::MovePointer(view->m_hWnd, corner);
    dlg::Click(view->m_hWnd, corner);
    Settle(app);
  }
  std::printf("%d objects drawn on the page\n", CountObjects(doc));
  // The rectangle selected with the selection tool: its eight handles show.
  docscope::edit::SetCurrentTool(1);
  dlg::Click(view->m_hWnd, POINT{100, 170});
  Settle(app);
  std::printf("%d selected\n", static_cast<int>(view->m_selection.GetCount()));
  bool ok = WriteView(app, frame, view, out + "/ANNOTATED_VIEW.PNG");

  // Saved with the objects merged: they are drawn into the page's own pixels.
  view->Select(nullptr, FALSE);
  const int rc = doc->SaveCurrentPage("C:\\DEMO\\ANNOTATE\\MERGED.TIF", view, doc->m_nFormat, TRUE);
  std::printf("saved with the objects merged: %d, %d objects left over the page\n", rc, CountObjects(doc));
  ok = rc == 1 && lumaro::gdi::WriteBitmapPng(doc->GetPageBitmap()->dib, out + "/ANNOTATED_PAGE.PNG") && ok;

  // A blank cover-page template with the thirteen fields.
  auto* blank = new KitBitmap;
  KitInitBitmap(blank);
  KitCreateBitmap(blank, 1700, 2200, 24, kKitTopDown, nullptr, 0);
  KitFillBitmap(blank, 0xFFFFFF);
  blank->x_resolution = blank->y_resolution = 200;
  doc->ReplacePageBitmap(blank);
  view->OnUpdate(nullptr, docscope::kHintAll, nullptr);
  Settle(app);
  const UINT fields[13] = {36275, 36276, 36277, 36278, 36271, 36272, 36273, 36274, 36283, 36280, 36279, 36281, 36282};
  for (int i = 0; i < 13; ++i) {
    const LONG y = 30 + i * 36;
    Draw(app, view, fields[i], POINT{40, y}, POINT{380, y + 30});
  }
  std::printf("%d cover-page fields\n", CountObjects(doc));
  ok = WriteView(app, frame, view, out + "/COVER_FIELDS.PNG") && ok;

  docscope_demo::EndViewer(app, doc);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: viewer_annotate_demo <Windows path of the page> <Windows path of a BMP> <output folder>\n");
    return 64;
  }
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  return Run(argv[1], argv[2], argv[3]) ? 0 : 1;
}
