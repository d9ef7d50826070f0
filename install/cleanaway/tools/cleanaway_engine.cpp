// The outside uninstaller engine's part, for the tests and the demo: loads
// "cleanaway.dll", calls UninstInitialize(1, 0, ""), deletes its own list of
// installed files, calls UninstUnInitialize and unloads.
//
//   cleanaway_engine -c"<D>\uninst.dll" [--keep docs,faxes,cover,phone]
//                    [--cancel] [--png <host path>] [--files <host list>]
//
// The options dialog is answered as a person would: the boxes of --keep are
// cleared, then "Next >" (or "Cancel") is clicked; --png writes the dialog as
// it stood before the click. --files names a host file of Windows paths,
// one a line: the engine's own list. Prints both results; the exit code is 0
// when UninstInitialize answered 0.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/modules.h"

namespace {

using Export = long (*)(unsigned, unsigned, const char*);

struct Options {
  std::vector<int> keep_ids;
  bool cancel = false;
  std::string png;
  std::string files;
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--cancel") {
      o.cancel = true;
    } else if (a == "--png" && i + 1 < argc) {
      o.png = argv[++i];
    } else if (a == "--files" && i + 1 < argc) {
      o.files = argv[++i];
    } else if (a == "--keep" && i + 1 < argc) {
      std::stringstream list(argv[++i]);
      std::string item;
      while (std::getline(list, item, ',')) {
        if (item == "docs") o.keep_ids.push_back(1000);
        if (item == "faxes") o.keep_ids.push_back(1001);
        if (item == "cover") o.keep_ids.push_back(1002);
        if (item == "phone") o.keep_ids.push_back(1003);
      }
    }
  }
  return o;
}

void DeleteOwnFiles(const std::string& list) {
  std::ifstream in(list);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) DeleteFile(line.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  HMODULE library = LoadLibrary("cleanaway.dll");
  if (!library) {
    std::fprintf(stderr, "cleanaway.dll not found\n");
    return 2;
  }
  auto initialize = reinterpret_cast<Export>(GetProcAddress(library, "UninstInitialize"));
  auto uninitialize = reinterpret_cast<Export>(GetProcAddress(library, "UninstUnInitialize"));
  if (!initialize || !uninitialize) return 2;
  lumaro::dialog::SetModalResponder([&options](HWND dialog) {
    for (int id : options.keep_ids) lumaro::dialog::ClickDlgItem(dialog, id);
    if (!options.png.empty()) {
      lumaro::dialog::PaintWindowFrame(dialog);
      lumaro::dialog::WriteWindowImage(dialog, options.png);
    }
    lumaro::dialog::ClickDlgItem(dialog, options.cancel ? IDCANCEL : IDOK);
  });
  const long first = initialize(1, 0, "");
  std::printf("UninstInitialize %ld\n", first);
  if (first == 0) {
    if (!options.files.empty()) DeleteOwnFiles(options.files);
    std::printf("UninstUnInitialize %ld\n", uninitialize(1, 0, ""));
  }
  lumaro::dialog::ClearModalResponder();
  FreeLibrary(library);
  return first == 0 ? 0 : 1;
}
