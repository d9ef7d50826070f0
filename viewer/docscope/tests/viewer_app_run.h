// The viewer's application object run inside a test process: started from
// a command line with a recording message box, stopped with its main
// window and the thread's waiting messages gone.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"

namespace docscope_test {

// The code and location of an imaging error box's last line,
// "Reference:   <code>  location <location>"; 0 and 0 without one.
inline void ReadReference(LPCSTR text, long* code, long* location) {
  std::string t = text ? text : "";
  *code = *location = 0;
  const std::size_t at = t.rfind("Reference:");
  if (at != std::string::npos) std::sscanf(t.c_str() + at, "Reference: %ld location %ld", code, location);
}

// `command_line` must outlive the application, which keeps its address.
inline BOOL StartViewerApp(std::unique_ptr<CViewrApp>& app, std::string& command_line,
                           docscope::ImagingMessageBox box) {
  app = std::make_unique<CViewrApp>();
  app->m_pfnMessageBox = box;
  app->m_lpCmdLine = command_line.data();
  app->InitApplication();
  return app->InitInstance();
}

inline void StopViewerApp(std::unique_ptr<CViewrApp>& app) {
  if (!app) return;
  CWnd* main = app->m_pMainWnd;
  app->m_pMainWnd = nullptr;
  if (main && IsWindow(main->m_hWnd)) main->DestroyWindow();
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
  }
  app->ExitInstance();
  app.reset();
}

}  // namespace docscope_test
