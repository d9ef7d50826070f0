// Runs the fax setup wizard against the root's simulated device as a person
// would, typing into its edits and clicking its buttons, and writes each
// dialog as it opens to C:\DEMO\WIZARD-<template>.PNG:
//   faxprimer_demo shared      one line for faxes and calls (with a Cancel answered No)
//   faxprimer_demo separate    separate lines, numbers that match, the match page
//   faxprimer_demo register-dir PATH   sets RegisterDir, where the counter report goes
//   faxprimer_demo oids        the identifiers of the objects Finish sets, one a line
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "devgate/tests/scan_client.h"
#include "fax/control/faxprimer/tests/person_actions.h"
#include "fax/control/faxprimer/wizard_app.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/system_root.h"
#include "platform/dialog/dialog.h"

namespace {

using namespace faxprimer;
using namespace faxprimer::test;

std::deque<Action> SharedLine() {
  return {Next(),
          Then({Type(kNameEdit, "Ann Smith"), Type(kCompanyEdit, "50% Ltd"), Next()}),
          Then({Click(5539), Next()}),
          Then({Type(kSharedNumberEdit, "555 0123"), Next()}),
          Then({Click(kAnsweringYes), Next()}),
          Then({Cancel(), Next()}),
          No(),
          Next(),
          Next()};
}

std::deque<Action> SeparateLines() {
  return {Next(),
          Then({Type(kNameEdit, "Ann Smith"), Type(kCompanyEdit, "Smith & Daughters"), Next()}),
          Then({Click(kSeparateLineYes), Next()}),
          Then({Type(kFaxNumberEdit, "555-1234"), Next()}),
          Then({Type(kPhoneNumberEdit, "(555) 1234"), Next()}),
          Then({Click(kMatchSeparate), Next()}),
          Next(),
          Then({Type(kPhoneNumberEdit, "555-9876"), Next()}),
          Then({Click(kModemYes), Next()}),
          Next(),
          Next()};
}

UINT CurrentPage(const std::string& caption) {
  if (caption == "Fax Setup Wizard - Cancel!") return kCancelQuestion;
  auto* app = static_cast<CFaxWizardApp*>(AfxGetApp());
  return app && app->Frame() && !app->Frame()->PagesShown().empty() ? app->Frame()->PagesShown().back() : 0;
}

int RunPath(std::deque<Action> script) {
  devgate::scanclient::ScanClient device;
  if (!device.ready()) {
    std::fprintf(stderr, "faxprimer_demo: no device client\n");
    return 1;
  }
  SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");  // no product CD in the demo
  std::string out = lumaro::RootHostPath(lumaro::SystemRootDirectory(), "C:\\DEMO");
  auto queue = std::make_shared<std::deque<Action>>(std::move(script));
  lumaro::dialog::SetModalResponder(
      [queue, out](HWND dialog) {
        char caption[256] = "";
        GetWindowText(dialog, caption, sizeof caption);
        UINT page = CurrentPage(caption);
        std::string png = out + "/WIZARD-" + std::to_string(page) + ".PNG";
        lumaro::dialog::WriteWindowImage(dialog, png);
        std::printf("  %u \"%s\" -> %s\n", page, caption, png.c_str());
        if (queue->empty()) return;
        Action next = queue->front();
        queue->pop_front();
        next(dialog);
      },
      60000);
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  CFaxWizardApp app(" -d12345");
  int code = AfxWinMain();
  lumaro::dialog::ClearModalResponder();
  std::printf("the wizard ended with %d; %zu actions left\n", code, queue->size());
  return code == 0 && queue->empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "register-dir" && argc == 3) return SetRegString(kRegModelEnv, 0, "RegisterDir", argv[2]) >= 0 ? 0 : 1;
  if (mode == "oids") {
    for (DWORD index : {48, 46, 31, 32, 51, 45}) {
      PmlObjectEntry entry{};
      if (vdiPMLGetOIInfo(index, &entry) != 0) return 1;
      std::string oid;
      for (BYTE b : entry.identifier) {
        if (!b) break;
        oid += (oid.empty() ? "" : ".") + std::to_string(b);
      }
      std::printf("%lu %s\n", static_cast<unsigned long>(index), oid.c_str());
    }
    return 0;
  }
  if (mode == "shared") return RunPath(SharedLine());
  if (mode == "separate") return RunPath(SeparateLines());
  std::fprintf(stderr, "usage: faxprimer_demo shared | separate | register-dir PATH | oids\n");
  return 64;
}
