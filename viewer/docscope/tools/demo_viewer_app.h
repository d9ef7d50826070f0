// The demo tools' viewer in their own process: docscope's application
// object started on a file, its queue and idle work run, and ended as its
// message loop would end it; and the tools' main.
#pragma once

#include <cstdio>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"

namespace docscope_demo {

inline void Settle(CViewrApp& app) {
  lumaro::dialog::PumpInput();
  app.OnIdle(0);
}

// `command_line` must outlive the application object.
inline bool StartViewer(CViewrApp& app, std::string& command_line) {
  app.m_lpCmdLine = command_line.data();
  app.InitApplication();
  if (!app.InitInstance()) return false;
  Settle(app);
  return true;
}

// The main window goes without a save question for `doc` (none: no document), then ExitInstance.
inline void EndViewer(CViewrApp& app, CViewrDoc* doc) {
  CWnd* main = app.m_pMainWnd;
  app.m_pMainWnd = nullptr;
  if (doc) doc->m_bNoSavePrompt = TRUE;
  if (main && IsWindow(main->m_hWnd)) main->DestroyWindow();
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
  }
  app.ExitInstance();
}

// A tool's main: `run`(the Windows path of the page, the output folder), 0 when it did all.
inline int DemoMain(int argc, char** argv, const char* tool, bool (*run)(const std::string&, const std::string&)) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <Windows path of the page> <output folder>\n", tool);
    return 64;
  }
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  return run(argv[1], argv[2]) ? 0 : 1;
}

}  // namespace docscope_demo
