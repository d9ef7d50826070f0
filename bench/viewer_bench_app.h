// The viewer's application object started in a benchmark's own root from a
// command line, with a hidden requester window standing in for the main
// program (`%h` in the line is replaced by the window), its resources this
// program's own.
#pragma once

#include <memory>
#include <string>

#include "bench/bench_root.h"
#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"

namespace lumaro_bench {

struct ViewerBenchApp {
  BenchRoot root;
  std::unique_ptr<CViewrApp> app;
  std::string line;
  HWND requester{};
  CViewrDoc* doc = nullptr;

  explicit ViewerBenchApp(const std::string& arguments) {
    StageProgramDirectory(root.path, LUMARO_PROGRAM_MANIFEST);
    AfxSetInstanceHandle(GetModuleHandle(nullptr));
    AfxSetResourceHandle(GetModuleHandle(nullptr));
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "viewer bench requester";
    RegisterClass(&wc);
    requester = CreateWindow("viewer bench requester", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    line = arguments;
    for (std::size_t at = line.find("%h"); at != std::string::npos; at = line.find("%h"))
      line.replace(at, 2, std::to_string(requester.Value()));
    app = std::make_unique<CViewrApp>();
    app->m_lpCmdLine = line.data();
    app->InitApplication();
    app->InitInstance();
    lumaro::dialog::PumpInput();
    doc = CViewrDoc::GetActiveViewrDoc();
  }
};

}  // namespace lumaro_bench
