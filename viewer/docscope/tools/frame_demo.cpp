// The demonstration of the viewer's main window as the framework builds it:
// the framework's document program with two restored document windows over
// the tiled MDI client background, its toolbar (one button greyed, one
// checked at idle), a status bar with a prompt and a progress bar at 40 %;
// written as FRAME.PNG, then with one window maximised as FRAMEMAX.PNG, and
// that window holding more lines than fit, scrolled a page down and a few
// columns right by clicks on its scroll bars, as FRAMESCROLL.PNG; and that
// document's first page printed by File Print on the engine's test printer,
// as FRAMEPRINT.PNG.
//   frame_demo <output folder>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/framework/docprog/doc_program.h"
#include "platform/user/scroll_bars.h"
#include "viewer/docscope/background_mdi_client.h"
#include "viewer/docscope/tools/frame_demo_print.h"

namespace {

void Put(std::vector<BYTE>& b, std::size_t at, unsigned v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

// A 64 x 64 tile of the background: light grey with a darker frame and a diagonal.
COXDIB MakeTile() {
  constexpr int kSide = 64;
  std::vector<BYTE> dib(40 + 256 * 4 + kSide * kSide, 0);
  Put(dib, 0, 40, 4);
  Put(dib, 4, kSide, 4);
  Put(dib, 8, kSide, 4);
  Put(dib, 12, 1, 2);
  Put(dib, 14, 8, 2);
  BYTE* table = dib.data() + 40;
  const BYTE greys[] = {0xC0, 0xA8, 0x90};
  for (int i = 0; i < 3; ++i) table[i * 4] = table[i * 4 + 1] = table[i * 4 + 2] = greys[i];
  BYTE* pixels = table + 256 * 4;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      int index = (x == 0 || y == 0) ? 1 : (std::abs(x - y) < 2 ? 2 : 0);
      pixels[(kSide - 1 - y) * kSide + x] = static_cast<BYTE>(index);
    }
  COXDIB tile;
  tile.SetPackedDib(dib.data(), dib.size());
  return tile;
}

void Fill(CDocument* doc, std::vector<std::string> lines) {
  auto* text = static_cast<docprog::CTextDoc*>(doc);
  text->lines = std::move(lines);
  text->UpdateAllViews(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: frame_demo <output folder>\n");
    return 64;
  }
  std::string out = argv[1];
  docprog::CChildFrame::maximized = false;
  docprog::CDocApp app;
  std::string line;
  app.m_lpCmdLine = line.data();
  app.InitApplication();
  if (!app.InitInstance()) return 1;
  auto* frame = static_cast<docprog::CMainFrame*>(app.m_pMainWnd);
  CBackgroundMDIClient background;
  background.SubclassWindow(frame->m_hWndMDIClient);
  frame->MoveWindow(CRect(0, 0, 720, 520));  // the client's first size, which it records
  COXDIB tile = MakeTile();
  background.SetBackground(RGB(0xC0, 0xC0, 0xC0), CBackgroundMDIClient::kTiled, &tile);

  Fill(frame->GetActiveDocument(), {"The first document.", "Its lines, one a row.", "Untitled, never saved."});
  app.OnFileNew();
  Fill(frame->GetActiveDocument(), {"The second document,", "in front of the first."});
  frame->MDICascade();

  CStatusBar& status = frame->m_wndStatusBar;
  status.SetPaneInfo(1, docprog::kStatusPane, SBPS_NORMAL, 120);
  RECT pane{};
  status.GetItemRect(1, &pane);
  CProgressCtrl progress;
  progress.Create(WS_VISIBLE, pane, &status, 1);
  progress.SetRange(0, 100);
  progress.SetPos(40);
  lumaro::dialog::PumpInput();
  app.OnIdle(0);
  frame->SetMessageText("Opening the documents...");

  bool ok = lumaro::dialog::WriteWindowImage(frame->m_hWnd, out + "/FRAME.PNG");
  frame->MDIMaximize(frame->MDIGetActive());
  lumaro::dialog::PumpInput();
  app.OnIdle(0);
  frame->SetMessageText("Opening the documents...");
  ok = lumaro::dialog::WriteWindowImage(frame->m_hWnd, out + "/FRAMEMAX.PNG") && ok;

  std::vector<std::string> many;
  for (int i = 1; i <= 80; ++i)
    many.push_back("Line " + std::to_string(i) +
                   " of a document longer and wider than its window, which scrolls down and across to show it all.");
  Fill(frame->GetActiveDocument(), many);
  HWND view = frame->GetActiveFrame()->GetActiveView()->m_hWnd;
  RECT bar = lumaro::user::ScrollBarRect(view, SB_VERT);
  lumaro::dialog::ClickScrollBar(view, SB_VERT, POINT{8, bar.bottom - bar.top - 24});
  lumaro::dialog::ClickScrollBar(view, SB_HORZ, POINT{lumaro::user::ScrollBarRect(view, SB_HORZ).right - 8, 8});
  app.OnIdle(0);
  ok = lumaro::dialog::WriteWindowImage(frame->m_hWnd, out + "/FRAMESCROLL.PNG") && ok;
  ok = PrintActiveDocument(frame->m_hWnd, out + "/FRAMEPRINT.PNG") && ok;
  std::printf("frame: \"%s\"\n", [&] {
    static char title[256];
    GetWindowText(frame->m_hWnd, title, sizeof title);
    return title;
  }());
  progress.DestroyWindow();
  background.UnsubclassWindow();
  frame->DestroyWindow();
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
  }
  return ok ? 0 : 1;
}
