// A stand-in for the common property sheet UI, staged as "dsrecui.dll"; tests
// link it in as "compstui.dll". CommonPropertySheetUIW plays the sheet
// function's reasons 0, 1, 3 (with the set result of "C:\recui.ini",
// section "ui", "setresult", 1 when absent) and 2, and answers "answer" (1
// when absent). Every call and callback is written to the debug log, one
// line each, so the test reads what the module did.
#include <cstring>
#include <string>

#include "platform/compstui/compstui.h"
#include "platform/ddi/winddiui.h"
#include "platform/kernel/debug_output.h"
#include "platform/kernel/module_definition.h"
#include "platform/kernel/profile.h"

namespace {

void Log(const std::string& line) { OutputDebugString(("recui " + line + "\n").c_str()); }

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out += static_cast<char>(*text & 0xFF);
  return out;
}

LONG_PTR Callback(HANDLE, UINT function, LPARAM l1, LPARAM l2) {
  Log("callback " + std::to_string(function) + " " + std::to_string(l1) + " " + std::to_string(l2));
  return 1;
}

LONG CommonPropertySheetUIW(HWND, PFNPROPSHEETUI sheet, LPARAM lParam, DWORD* result) {
  const int answer = static_cast<int>(GetPrivateProfileInt("ui", "answer", 1, "C:\\recui.ini"));
  const int setResult = static_cast<int>(GetPrivateProfileInt("ui", "setresult", 1, "C:\\recui.ini"));
  PROPSHEETUI_INFO info{};
  info.cbSize = kPropSheetUiInfoSize;
  info.Version = PROPSHEETUI_INFO_VERSION;
  info.hComPropSheet = HANDLE::FromValue(77);
  info.pfnComPropSheet = Callback;
  info.lParamInit = lParam;
  // A document sheet's header: after each reason the log tells whether the
  // caller's output holds a devmode yet (its private signature).
  const auto* document = reinterpret_cast<const DOCUMENTPROPERTYHEADER*>(lParam);
  auto output = [&]() -> std::string {
    if (document == nullptr || document->cbSize != kDocumentPropertyHeaderSize || document->pdmOut == nullptr)
      return "none";
    std::uint32_t signature = 0;
    std::memcpy(&signature, reinterpret_cast<const std::uint8_t*>(document->pdmOut) + 220, 4);
    return signature == 0x02123859 ? "devmode" : "untouched";
  };
  auto play = [&](WORD reason, LPARAM arg) {
    info.Reason = reason;
    LONG r = sheet(&info, arg);
    Log("reason " + std::to_string(reason) + " returned " + std::to_string(r) + " result " +
        std::to_string(info.Result) + " output " + output());
    return r;
  };
  if (play(PROPSHEETUI_REASON_INIT, lParam) <= 0) return ERR_CPSUI_GETLASTERROR;
  PROPSHEETUI_INFO_HEADER header{};
  header.cbSize = kPropSheetUiInfoHeaderSize;
  play(PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&header));
  Log("header flags " + std::to_string(header.Flags) + " icon " + std::to_string(header.IconID) + " title " +
      Narrow(header.pTitle));
  SETRESULT_INFO set{kSetResultInfoSize, 0, HANDLE::FromValue(78), setResult};
  play(PROPSHEETUI_REASON_SET_RESULT, reinterpret_cast<LPARAM>(&set));
  play(PROPSHEETUI_REASON_DESTROY, 0);
  if (result) *result = static_cast<DWORD>(info.Result);
  return answer;
}

const lumaro::ModuleExport kExports[] = {
    {"CommonPropertySheetUIW", 0, LUMARO_EXPORT_ADDRESS(CommonPropertySheetUIW)}};

}  // namespace

LUMARO_DEFINE_MODULE(dsrecui, "dsrecui.dll", nullptr, kExports)
