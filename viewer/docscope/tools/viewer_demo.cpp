// The demo's viewer step: docscope's application object in this process,
// started as a person starts it with a file, its main window written as
// VIEWER.PNG (page 1) and, after two Next Page commands, VIEWER3.PNG; then
// started again as faxjournal prints ("-p -k file"), on the engine's test
// printer made the default, the last page the printer received written as
// VIEWPRINT.PNG.
//   viewer_demo <Windows path of the file> <output folder>
#include <cstdio>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/tools/frame_demo_print.h"
#include "viewer/docscope/viewer_ids.h"

namespace {

void Settle(CViewrApp& app) {
  lumaro::dialog::PumpInput();
  app.OnIdle(0);
}

void End(CViewrApp& app) {
  CWnd* main = app.m_pMainWnd;
  app.m_pMainWnd = nullptr;
  if (main && IsWindow(main->m_hWnd)) main->DestroyWindow();
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
  }
  app.ExitInstance();
}

bool Show(const std::string& file, const std::string& out) {
  CViewrApp app;
  std::string line = "\"" + file + "\"";
  app.m_lpCmdLine = line.data();
  app.InitApplication();
  if (!app.InitInstance()) return false;
  Settle(app);
  CMainFrame* frame = CMainFrame::Get();
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  bool ok = frame && doc && lumaro::dialog::WriteWindowImage(frame->m_hWnd, out + "/VIEWER.PNG");
  if (ok) {
    std::printf("viewer: %d pages, page %d shown\n", doc->m_nPageCount, doc->m_nCurrentPage);
    frame->SendMessage(WM_COMMAND, docscope::kCmdNextPage);
    frame->SendMessage(WM_COMMAND, docscope::kCmdNextPage);
    Settle(app);
    std::printf("after two Next Page commands: page %d\n", doc->m_nCurrentPage);
    ok = lumaro::dialog::WriteWindowImage(frame->m_hWnd, out + "/VIEWER3.PNG");
  }
  End(app);
  return ok;
}

bool Print(const std::string& file, const std::string& out) {
  TestPrinterPage page;
  if (!page.Loaded() || !InstallTestPrinter()) return false;
  CViewrApp app;
  std::string line = "-p -k \"" + file + "\"";
  app.m_lpCmdLine = line.data();
  app.InitApplication();
  // Print and exit: start-up answers FALSE once every page is printed.
  const BOOL stays = app.InitInstance();
  const bool hidden = !app.m_pMainWnd || !IsWindowVisible(app.m_pMainWnd->m_hWnd);
  End(app);
  std::printf("printed with -p -k, main window %s\n", hidden ? "never shown" : "shown");
  return !stays && page.Write(out + "/VIEWPRINT.PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: viewer_demo <Windows path of the file> <output folder>\n");
    return 64;
  }
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  const bool shown = Show(argv[1], argv[2]);
  const bool printed = Print(argv[1], argv[2]);
  return shown && printed ? 0 : 1;
}
