// The demo's viewer printing step: docscope's application object in this
// process opens a one-bit fax page, puts a yellow sticky note and a text on
// it and prints it by the direct print (no dialog) on the simulated printer
// through the graphics driver, made the default, its port a file; the port's
// PCL is decoded into viewer-print.png, the inks mixed on white as the
// sheet shows them, and its print preview is written as VIEWER_PREVIEW.PNG.
// Then a legal page on the letter printer asks whether to fit it: the
// question is written as VIEWER_FITPROMPT.PNG and answered Fit To Page.
//   viewer_print_demo <Windows path of the fax page> <Windows path of the legal page> <PNG folder> <port PNG>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxres.h"
#include "platform/framework/print_preview.h"
#include "platform/gdi/gdi.h"
#include "platform/windows.h"
#include "printing/testsupport/device_install.h"
#include "printing/testsupport/port_pages.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/tools/demo_viewer_app.h"

namespace {

constexpr const char* kPortFile = "C:\\DEMO\\VIEWPRINT.PRN";

void Settle(CViewrApp& app) {
  lumaro::dialog::PumpInput();
  app.OnIdle(0);
}

void End(CViewrApp& app) {
  docscope_demo::EndViewer(app, nullptr);
}

// The port's last page with its inks mixed on white.
bool WriteLastPage(const std::string& png) {
  std::ifstream in(lumaro::HostPathOf(kPortFile), std::ios::binary);
  const std::string port((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<testsupport::pcl::PortPage> pages;
  std::string error;
  if (!testsupport::pcl::ReadPortPages(port, &pages, &error) || pages.empty()) {
    std::fprintf(stderr, "viewer_print_demo: the port holds no page %s\n", error.c_str());
    return false;
  }
  const testsupport::pcl::PortPage& page = pages.back();
  std::printf("the port holds %zu page(s); the last is %d x %zu dots\n", pages.size(), page.width,
              page.rows.size());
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
    for (int x = 0; x < page.width; ++x) {
      const auto ink = testsupport::pcl::InkAt(page.rows[static_cast<std::size_t>(y)], x,
                                               testsupport::pcl::BlackDots::kFirst);
      std::uint32_t r = ink.cyan ? 0 : 255, g = ink.magenta ? 0 : 255, b = ink.yellow ? 0 : 255;
      if (ink.black) r = g = b = 0;
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)] =
          r << 16 | g << 8 | b;
    }
  const bool ok = lumaro::gdi::WriteBitmapPng(bitmap, png);
  DeleteObject(bitmap);
  return ok;
}

bool Open(CViewrApp& app, std::string& line, const std::string& file) {
  line = "\"" + file + "\"";
  app.m_lpCmdLine = line.data();
  app.InitApplication();
  if (!app.InitInstance()) return false;
  Settle(app);
  return CViewrDoc::GetActiveViewrDoc() != nullptr;
}

// The print preview of the annotated page, written as VIEWER_PREVIEW.PNG, then closed.
bool Preview(CViewrApp& app, const std::string& out) {
  CMainFrame::Get()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  Settle(app);
  CPreviewView* preview = CPreviewView::Current();
  const bool shown = preview && lumaro::dialog::WriteWindowImage(app.m_pMainWnd->m_hWnd, out + "/VIEWER_PREVIEW.PNG");
  if (preview) preview->OnPreviewClose();
  Settle(app);
  std::printf("the print preview of the annotated page %s\n", shown ? "shown" : "NOT shown");
  return shown;
}

bool PrintAnnotated(const std::string& file, const std::string& port_png, const std::string& out) {
  DeleteFile(kPortFile);
  CViewrApp app;
  std::string line;
  bool ok = Open(app, line, file);
  if (ok) {
    CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
    auto* note = new CDrawText(CRect(1000, 150, 1550, 450), 1.0f);
    note->m_nTextKind = kTextSticky;
    note->m_bBrush = TRUE;
    note->m_logbrush.lbColor = 0x00FFFF;
    note->SetText("Call back Monday", 1);
    doc->AddObject(note);
    auto* text = new CDrawText(CRect(150, 1700, 1500, 1850), 1.0f);
    text->m_bBrush = FALSE;
    text->m_bPen = FALSE;
    text->SetText("Received and read - Lumaro", 1);
    doc->AddObject(text);
    CMainFrame::Get()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    Settle(app);
    std::printf("printed the fax page with a sticky note and a text, direct, no dialog\n");
    ok = WriteLastPage(port_png) && Preview(app, out);
  }
  End(app);
  return ok;
}

bool AskFit(const std::string& file, const std::string& out) {
  CViewrApp app;
  std::string line;
  bool shown = false;
  lumaro::dialog::SetModalResponder(
      [&](HWND dialog) {
        shown = lumaro::dialog::WriteWindowImage(dialog, out + "/VIEWER_FITPROMPT.PNG");
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM) {
              char text[64] = {};
              GetWindowText(child, text, sizeof text);
              if (std::string(text) == "Fit To Page") lumaro::dialog::Click(child);
              return TRUE;
            },
            0);
      },
      20000);
  bool ok = Open(app, line, file);
  if (ok) {
    CMainFrame::Get()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    Settle(app);
    std::printf("a legal page on letter paper: the fit-to-page question %s, answered Fit To Page\n",
                shown ? "shown" : "NOT shown");
  }
  lumaro::dialog::ClearModalResponder();
  End(app);
  return ok && shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: viewer_print_demo <fax page> <legal page> <PNG folder> <port PNG>\n");
    return 64;
  }
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  if (!testsupport::InstallGraphicsDriverPrinter(u"Lumaro 5300 Viewer Print", u"C:\\DEMO\\VIEWPRINT.PRN",
                                                 SIM_QXC_PATH, "C:\\DEMO\\SIMVP.QXC"))
    return 1;
  const bool printed = PrintAnnotated(argv[1], argv[4], argv[3]);
  const bool asked = AskFit(argv[2], argv[3]);
  return printed && asked ? 0 : 1;
}
