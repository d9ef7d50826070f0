// The demo's viewer step: docscope's application object in this process,
// started as a person starts it with a file, its main window written as
// VIEWER.PNG (page 1) and, after two Next Page commands, VIEWER3.PNG; then
// started again as faxjournal prints ("-p -k file"), on the simulated
// printer through the graphics driver, made the default, its port a file:
// the PCL of the last page decoded into VIEWPRINT.PNG.
//   viewer_demo <Windows path of the file> <output folder>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/gdi/gdi.h"
#include "platform/windows.h"
#include "printing/testsupport/device_install.h"
#include "printing/testsupport/port_pages.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/tools/demo_viewer_app.h"

namespace {

constexpr const char* kPortFile = "C:\\DEMO\\VIEWPRN.PRN";

void Settle(CViewrApp& app) {
  lumaro::dialog::PumpInput();
  app.OnIdle(0);
}

void End(CViewrApp& app) {
  docscope_demo::EndViewer(app, nullptr);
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

// The port's last page as the paper shows it: black, or the colours mixed on white.
bool WriteLastPage(const std::string& png) {
  std::ifstream in(lumaro::HostPathOf(kPortFile), std::ios::binary);
  const std::string port((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<testsupport::pcl::PortPage> pages;
  std::string error;
  if (!testsupport::pcl::ReadPortPages(port, &pages, &error) || pages.empty()) {
    std::fprintf(stderr, "viewer_demo: the port holds no page %s\n", error.c_str());
    return false;
  }
  const testsupport::pcl::PortPage& page = pages.back();
  std::printf("the port holds %zu pages; the last is %d x %zu dots\n", pages.size(), page.width, page.rows.size());
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = page.width;
  bi.bmiHeader.biHeight = -static_cast<LONG>(page.rows.size());
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(HDC(), &bi, DIB_RGB_COLORS, &bits, HANDLE(), 0);
  if (!bitmap) return false;
  auto* out = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < static_cast<int>(page.rows.size()); ++y)
    for (int x = 0; x < page.width; ++x)
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)] =
          page.Inked(x, y) ? 0x000000u : 0xFFFFFFu;
  const bool ok = lumaro::gdi::WriteBitmapPng(bitmap, png);
  DeleteObject(bitmap);
  return ok;
}

bool Print(const std::string& file, const std::string& out) {
  if (!testsupport::InstallGraphicsDriverPrinter(u"Lumaro 5300 Viewer", u"C:\\DEMO\\VIEWPRN.PRN", SIM_QXC_PATH,
                                                 "C:\\DEMO\\SIM.QXC"))
    return false;
  DeleteFile(kPortFile);
  CViewrApp app;
  std::string line = "-p -k \"" + file + "\"";
  app.m_lpCmdLine = line.data();
  app.InitApplication();
  // Print and exit: start-up answers FALSE once every page is printed.
  const BOOL stays = app.InitInstance();
  const bool hidden = !app.m_pMainWnd || !IsWindowVisible(app.m_pMainWnd->m_hWnd);
  End(app);
  std::printf("printed with -p -k, main window %s\n", hidden ? "never shown" : "shown");
  return !stays && WriteLastPage(out + "/VIEWPRINT.PNG");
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
