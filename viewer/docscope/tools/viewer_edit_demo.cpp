// The demo's viewer editing step: docscope's application object in this
// process on a colour page, edited as a person would with the mouse, the
// Edit and Image menus and their dialogs: a 300 x 200 area dragged
// (VIEWER_SELECT.PNG, the outline and its size in the status bar), the
// area turned 90° (VIEWER_ROTATED.PNG), Median 5 and Emboss on the page
// (VIEWER_FILTERS.PNG), then a picture another process put on the
// clipboard pasted and dropped into the page (VIEWER_PASTE.PNG), and a
// second area filled with a colour picked in the colour dialog
// (VIEWER_COLOR_DIALOG.PNG, VIEWER_COLOR_FILL.PNG).
//   viewer_edit_demo <Windows path of the page> <output folder>
#include <cstdio>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/imagekit/edit_ops.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/tools/demo_viewer_app.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

using docscope_demo::Settle;

// Chooses the command from the menu bar; a value dialog on the way gets `typed`.
bool Choose(CViewrApp& app, CMainFrame* frame, UINT id, const std::string& typed = "") {
  if (!typed.empty()) {
    lumaro::dialog::SetModalResponder([typed](HWND dialog) {
      SetDlgItemText(dialog, docscope::dlg::kValueEdit, typed.c_str());
      lumaro::dialog::ClickDlgItem(dialog, IDOK);
    });
  }
  const bool chosen = lumaro::dialog::ChooseMenuCommand(frame->m_hWnd, id);
  lumaro::dialog::ClearModalResponder();
  Settle(app);
  if (!chosen) std::printf("menu command %u not chosen\n", id);
  return chosen;
}

bool Write(CMainFrame* frame, const std::string& path) {
  frame->m_wndStatusBar.Invalidate(TRUE);
  frame->m_wndStatusBar.UpdateWindow();
  return lumaro::dialog::WriteWindowImage(frame->m_hWnd, path);
}

bool Run(const std::string& file, const std::string& out) {
  CViewrApp app;
  std::string line = "\"" + file + "\"";
  if (!docscope_demo::StartViewer(app, line)) return false;
  CMainFrame* frame = CMainFrame::Get();
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  CViewrView* view = doc ? doc->GetViewrView() : nullptr;
  if (!frame || !view) return false;
  view->ZoomTo(50);
  view->ScrollToPosition(POINT{0, 0});
  Settle(app);

  // 300 x 200 pixels of the page at 50 %: 150 x 100 on the screen.
  lumaro::dialog::Drag(view->m_hWnd, POINT{40, 30}, POINT{190, 130});
  Settle(app);
  view->Invalidate(FALSE);
  Settle(app);
  RECT area{};
  KitGetRegionBounds(view->GetPageBitmap(), nullptr, &area);
  std::printf("area (%d, %d)-(%d, %d), status pane \"%s\"\n", area.left, area.top, area.right, area.bottom,
              static_cast<const char*>(view->m_strSelectionSize));
  CStatusBar& bar = frame->m_wndStatusBar;
  std::printf("status bar pane: \"%s\"\n",
              static_cast<const char*>(bar.GetPaneText(bar.CommandToIndex(docscope::kIdsStatusPane))));
  bool ok = Write(frame, out + "/VIEWER_SELECT.PNG");

  ok = Choose(app, frame, 36173) && ok;
  KitGetRegionBounds(view->GetPageBitmap(), nullptr, &area);
  std::printf("turned 90 degrees: area now (%d, %d)-(%d, %d)\n", area.left, area.top, area.right, area.bottom);
  ok = Write(frame, out + "/VIEWER_ROTATED.PNG") && ok;

  ok = Choose(app, frame, docscope::edit::kCmdSelectArea) && ok;
  ok = Choose(app, frame, 36180, "5") && ok;
  ok = Choose(app, frame, 36184, "50") && ok;
  std::printf("Median 5 and Emboss 50 on the whole page\n");
  ok = Write(frame, out + "/VIEWER_FILTERS.PNG") && ok;

  ok = Choose(app, frame, docscope::edit::kCmdPaste) && ok;
  std::printf("pasted: %s\n", view->m_bPasteFloating ? "floating" : "nothing");
  view->DropFloatingPaste();
  Settle(app);
  view->Invalidate(FALSE);
  Settle(app);
  std::printf("dropped into the page; Undo %s\n", view->CanUndo() ? "offered" : "not offered");
  ok = Write(frame, out + "/VIEWER_PASTE.PNG") && ok;

  // Color Fill on a second area: the colour dialog as it shows
  // (VIEWER_COLOR_DIALOG.PNG), a light blue picked, the area filled
  // (VIEWER_COLOR_FILL.PNG).
  lumaro::dialog::Drag(view->m_hWnd, POINT{350, 50}, POINT{550, 150});
  Settle(app);
  bool dialog_written = false;
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    lumaro::dialog::ClickDlgItem(dialog, kColorBasicFirst + 5);
    lumaro::dialog::RenderWindow(dialog);
    dialog_written = lumaro::dialog::WriteWindowImage(dialog, out + "/VIEWER_COLOR_DIALOG.PNG");
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  const bool filled = lumaro::dialog::ChooseMenuCommand(frame->m_hWnd, 36228);
  lumaro::dialog::ClearModalResponder();
  Settle(app);
  view->Invalidate(FALSE);
  Settle(app);
  const COLORREF blue = lumaro::dialog::BasicColor(5);
  std::printf("Color Fill with (%d, %d, %d): %s\n", GetRValue(blue), GetGValue(blue), GetBValue(blue),
              filled && dialog_written ? "filled" : "not filled");
  ok = filled && dialog_written && Write(frame, out + "/VIEWER_COLOR_FILL.PNG") && ok;

  docscope_demo::EndViewer(app, doc);
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return docscope_demo::DemoMain(argc, argv, "viewer_edit_demo", Run); }
