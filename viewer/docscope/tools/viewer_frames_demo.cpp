// The demo's viewer frames step: docscope's application object in this
// process, started with a fax file as a person starts it. It writes the
// splitter frame with the page fitted (VIEWER_FIT.PNG), the horizontal
// thumbnail frame after a click on page 2's picture (VIEWER_THUMBS.PNG),
// and that page at 25 % in Scale To Gray (VIEWER_GRAY.PNG) and Favor Black
// (VIEWER_BLACK.PNG), each chosen from the menu's commands.
//   viewer_frames_demo <Windows path of the file> <output folder>
#include <cstdio>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/paint/paint.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_thumb_vw.h"
#include "viewer/docscope/views/viewr_view.h"
#include "viewer/docscope/tools/demo_viewer_app.h"

namespace {

int zoom_answer = 25;
int AnswerZoom(CWnd*, int& value, int, int, int) {
  value = zoom_answer;
  return IDOK;
}

void Settle(CViewrApp& app) {
  lumaro::dialog::PumpInput();
  app.OnIdle(0);
}

bool Write(CMainFrame* frame, const std::string& path) {
  return lumaro::dialog::WriteWindowImage(frame->m_hWnd, path);
}

CViewrThumbVw* StripOf(CViewrDoc* doc) {
  for (POSITION pos = doc->GetFirstViewPosition(); pos;)
    if (auto* strip = dynamic_cast<CViewrThumbVw*>(doc->GetNextView(pos))) return strip;
  return nullptr;
}

bool Run(const std::string& file, const std::string& out) {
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
  std::printf("splitter frame: page %d of %d fitted at %d %%\n", doc->m_nCurrentPage, doc->m_nPageCount, view->m_nZoom);
  bool ok = Write(frame, out + "/VIEWER_FIT.PNG");

  app.m_display.horizontal_thumbnails = 1;
  frame->SendMessage(WM_COMMAND, docscope::kCmdThumbnails);
  Settle(app);
  doc = CViewrDoc::GetActiveViewrDoc();
  CViewrThumbVw* strip = doc ? StripOf(doc) : nullptr;
  if (!strip || !strip->Cell(2)) return false;
  lumaro::dialog::Click(strip->Cell(2)->m_hWnd, POINT{20, 20});
  Settle(app);
  view = doc->GetViewrView();
  std::printf("thumbnail frame: %d pictures, page %d current at %d %%\n", strip->m_nCells, doc->m_nCurrentPage,
              view->m_nZoom);
  ok = Write(frame, out + "/VIEWER_THUMBS.PNG") && ok;

  docscope::SetUserScaleAsker(&AnswerZoom);
  frame->SendMessage(WM_COMMAND, docscope::kCmdUserScale);
  frame->SendMessage(WM_COMMAND, docscope::kCmdBitonalGrey);
  Settle(app);
  std::printf("Scale To Gray at %d %%\n", view->m_nZoom);
  ok = Write(frame, out + "/VIEWER_GRAY.PNG") && ok;
  frame->SendMessage(WM_COMMAND, docscope::kCmdBitonalFavourBlack);
  Settle(app);
  std::printf("Favor Black at %d %%\n", view->m_nZoom);
  ok = Write(frame, out + "/VIEWER_BLACK.PNG") && ok;
  docscope::SetUserScaleAsker(nullptr);

  docscope_demo::EndViewer(app, nullptr);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: viewer_frames_demo <Windows path of the file> <output folder>\n");
    return 64;
  }
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  return Run(argv[1], argv[2]) ? 0 : 1;
}
