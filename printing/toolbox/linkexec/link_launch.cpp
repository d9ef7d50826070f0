// What a link reference does: the link type and target of its component in
// the model's section, and the message of string 1042 when a start fails.
// Every start goes through CSCreateProcess, which splits the command line by
// the Windows rules and never hands it to a shell.
#include <string>
#include <vector>

#include "platform/kernel/message_box.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/resources.h"
#include "platform/kernel/win_help.h"
#include "printing/common/cs_library.h"
#include "printing/common/cs_process.h"
#include "printing/printcore/tbox_inst_table.h"
#include "printing/toolbox/linkexec/tessik_app.h"

namespace {

constexpr std::int32_t kShowNormal = 1;
constexpr std::int32_t kStartFailed = -2803;
constexpr UINT kStartFailureText = 1042;
// Longer than any command line a process can be given.
constexpr DWORD kValueLimit = 32768;

std::int32_t Start(const std::string& command) {
  const std::u16string wide(command.begin(), command.end());
  return CSCreateProcess(wide.c_str(), kShowNormal, 0);
}

bool ContainsWithoutCase(const std::string& text, const std::string& part) {
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  return lower(text).find(lower(part)) != std::string::npos;
}

}  // namespace

void CTessikApp::Launch() {
  const std::string letter(1, reference_.letter);
  const std::string type = GetProfileString(section_.c_str(), (letter + "linktype").c_str(), "").Str();
  std::vector<char> value(kValueLimit);
  const DWORD got = GetPrivateProfileString(section_.c_str(), (letter + "filename").c_str(), "", value.data(),
                                            kValueLimit, m_pszProfileName);
  // A value that fills the buffer was cut short: no program of that name is started.
  const bool whole = got + 1 < kValueLimit;
  target_.assign(value.data(), got);
  std::int32_t result = 0;
  if (type == "simple") {
    result = whole ? Start(target_) : kStartFailed;
  } else if (type == "gorsel") {
    result = whole ? LaunchGorsel() : kStartFailed;
  } else if (type == "helpexe") {
    const std::string command = "winhelp -n " + reference_.linkText + " " + target_;
    Diagnostic("Tessik: " + command + "\n");
    result = whole ? Start(command) : kStartFailed;
  } else if (type == "winhelp") {
    Diagnostic("Tessik: launching WinHelp\n");
    WinHelp(HWND{}, target_.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(static_cast<std::uint32_t>(reference_.link)));
  }
  if (result != 0) ShowStartFailure();
}

std::int32_t CTessikApp::LaunchGorsel() {
  // The command line as received: before the option was removed or the line upper-cased.
  const std::string command = target_ + " " + (m_lpCmdLine ? m_lpCmdLine : "");
  Diagnostic("Tessik: " + command + "\n");
  if (reference_.letter == 'P' && ContainsWithoutCase(target_, "carepanel.EXE")) {
    TboxInstTable table;
    if (!table.IsValid()) return kStartFailed;
    const std::u16string printer(reference_.rest.begin(), reference_.rest.end());
    return table.ShowStartPage(static_cast<std::uint32_t>(model_), reference_.link, printer.c_str());
  }
  MessageBox(HWND{}, command.c_str(), "", MB_OK);
  return Start(command);
}

void CTessikApp::ShowStartFailure() {
  HMODULE texts{};
  if (CSLoadLibrary(u"alertres.DLL", &texts) != 0 || !texts) return;
  AfxSetResourceHandle(texts);
  char text[512] = {};
  if (LoadString(texts, kStartFailureText, text, sizeof text) > 0) MessageBox(HWND{}, text, "", MB_OK);
  AfxSetResourceHandle(m_hInstance);
  CSFreeLibrary(texts);
}
