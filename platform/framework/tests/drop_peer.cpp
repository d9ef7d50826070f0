// The other side of the dropped-files test: drops the files named on its
// command line on the window whose handle value comes first.
//   framework_drop_peer <window> <path>...
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog/scripted_input.h"

int main(int argc, char** argv) {
  if (argc < 3) return 64;
  HWND target = HWND::FromValue(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
  std::vector<std::string> paths(argv + 2, argv + argc);
  return lumaro::dialog::DropFiles(target, paths, POINT{10, 10}) ? 0 : 1;
}
