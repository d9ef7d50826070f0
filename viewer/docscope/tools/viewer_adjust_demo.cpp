// The demo's adjust step: docscope's application object in this process on
// a colour page, its edit pane used as a person would. The pane with its
// buttons (PANE_BUTTONS.PNG); Rotate opened from its menu command, 30
// typed into its angle (PANE_ROTATE.PNG) and OK (ROTATED_30.PNG); Adjust
// Color with hue 60 and saturation 40, before and after OK
// (PANE_COLOR.PNG, PANE_COLOR_OK.PNG); Adjust Brightness/Contrast with
// brightness 30 and contrast -20, before and after OK (PANE_BRIGHTNESS.PNG,
// PANE_BRIGHTNESS_OK.PNG).
//   viewer_adjust_demo <Windows path of the page> <output folder>
#include <cstdio>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"
#include "viewer/docscope/adjust/adjust_dlg.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/viewr_edit_vw.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/tools/demo_viewer_app.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

using namespace docscope::adjust;

using docscope_demo::Settle;

CViewrEditVw* Pane(CMainFrame* frame) {
  auto* splitter = dynamic_cast<CSplitterFrame*>(frame->MDIGetActive());
  return splitter ? splitter->GetEditPane() : nullptr;
}

// Types `text` over an edit of the open dialog, as a person does.
void Type(CViewrApp& app, HWND dialog, int id, const std::string& text) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, -1);
  lumaro::dialog::TypeText(text);
  Settle(app);
}

bool Write(CViewrApp& app, CMainFrame* frame, const std::string& path) {
  Settle(app);
  return lumaro::dialog::WriteWindowImage(frame->m_hWnd, path);
}

// Opens a pane dialog by its command, types the two values, writes the
// window before and after OK.
bool Adjust(CViewrApp& app, CMainFrame* frame, UINT command, int first, const std::string& first_text, int second,
            const std::string& second_text, const std::string& out, const std::string& name) {
  SendMessage(frame->m_hWnd, WM_COMMAND, command, 0);
  Settle(app);
  CViewrEditVw* pane = Pane(frame);
  if (!pane || !pane->m_pAdjustDlg) {
    std::printf("command %u opened no dialog\n", command);
    return false;
  }
  HWND dialog = pane->m_pAdjustDlg->m_hWnd;
  Type(app, dialog, first, first_text);
  Type(app, dialog, second, second_text);
  bool ok = Write(app, frame, out + "/" + name + ".PNG");
  lumaro::dialog::ClickDlgItem(dialog, IDOK);
  Settle(app);
  std::printf("%s: %s and %s applied, pane back to its buttons\n", name.c_str(), first_text.c_str(),
              second_text.c_str());
  return Write(app, frame, out + "/" + name + "_OK.PNG") && ok;
}

bool Run(const std::string& file, const std::string& out) {
  CViewrApp app;
  std::string line = "\"" + file + "\"";
  if (!docscope_demo::StartViewer(app, line)) return false;
  CMainFrame* frame = CMainFrame::Get();
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  CViewrView* view = doc ? doc->GetViewrView() : nullptr;
  if (!frame || !view || !Pane(frame)) return false;
  view->ZoomTo(50);
  view->ScrollToPosition(POINT{0, 0});
  Settle(app);
  std::printf("the pane shows %zu buttons\n", Pane(frame)->m_buttons.size());
  bool ok = Write(app, frame, out + "/PANE_BUTTONS.PNG");

  SendMessage(frame->m_hWnd, WM_COMMAND, kCmdRotate, 0);
  Settle(app);
  CViewrEditVw* pane = Pane(frame);
  if (!pane->m_pAdjustDlg) return false;
  const KitBitmap* page = doc->GetPageBitmap();
  const int width = page->width, height = page->height;
  Type(app, pane->m_pAdjustDlg->m_hWnd, kIdAngleEdit, "30");
  ok = Write(app, frame, out + "/PANE_ROTATE.PNG") && ok;
  lumaro::dialog::ClickDlgItem(pane->m_pAdjustDlg->m_hWnd, IDOK);
  Settle(app);
  page = doc->GetPageBitmap();
  std::printf("turned 30 degrees: %d x %d became %d x %d\n", width, height, page->width, page->height);
  ok = Write(app, frame, out + "/ROTATED_30.PNG") && ok;

  ok = Adjust(app, frame, kCmdAdjustColor, kIdHueEdit, "60", kIdSaturationEdit, "40", out, "PANE_COLOR") && ok;
  ok = Adjust(app, frame, kCmdAdjustBrightness, kIdBrightnessEdit, "30", kIdContrastEdit, "-20", out,
              "PANE_BRIGHTNESS") &&
       ok;

  docscope_demo::EndViewer(app, doc);
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return docscope_demo::DemoMain(argc, argv, "viewer_adjust_demo", Run); }
