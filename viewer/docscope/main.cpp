// docscope.exe: the suite's image viewer. The application object does the work.
#include <string>

#include "platform/kernel/processes.h"
#include "viewer/docscope/app/viewer_app.h"

int main() {
  // The libraries' start may have lent the framework a resource handle before
  // the program's instance was known: the program's own resources come first.
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  CViewrApp app;
  std::string arguments = docscope::ArgumentsOfCommandLine(GetCommandLine());
  app.m_lpCmdLine = arguments.data();
  return AfxWinMain();
}
