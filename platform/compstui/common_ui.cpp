// CommonPropertySheetUIW and the callback it offers the sheet function:
// the reasons in their order, page records copied with their page
// information, the set result passed on as reason 3.
//
// The answer is CPSUI_OK after OK, CPSUI_CANCEL after Cancel (or when no
// added page could be shown), negative when reason 0 fails, when no page was
// added or when a sheet already runs on the thread.
#include <cstring>
#include <string>

#include "platform/compstui/sheet_session.h"
#include "platform/kernel/code_page_conversion.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/module_definition.h"
#include "platform/user/window.h"

namespace lumaro::compstui {
namespace {

thread_local SheetSession* running_session = nullptr;
thread_local std::uint32_t next_handle = 0x5100;

SheetSession* SessionOf(HANDLE sheet) {
  SheetSession* s = running_session;
  return s && s->info.hComPropSheet == sheet ? s : nullptr;
}

LONG_PTR AddPage(SheetSession* s, const PROPSHEETPAGE* record) {
  if (record == nullptr || record->dwSize < sizeof(PROPSHEETPAGE) || record->dwSize > kMaxPageRecordSize) return 0;
  SheetPage page;
  const std::size_t bytes = record->dwSize + sizeof(PSPINFO);
  page.copy.assign((bytes + 7) / 8, 0);
  auto* base = reinterpret_cast<std::uint8_t*>(page.copy.data());
  std::memcpy(base, record, record->dwSize);
  page.handle = HANDLE::FromValue(next_handle++);
  PSPINFO info{sizeof(PSPINFO), 0, s->info.hComPropSheet, page.handle, s->info.pfnComPropSheet};
  std::memcpy(base + record->dwSize, &info, sizeof info);
  page.record = reinterpret_cast<PROPSHEETPAGE*>(base);
  const LONG_PTR answer = static_cast<LONG_PTR>(page.handle.Value());
  s->pages.push_back(std::move(page));
  return answer;
}

// Function 9: from a page, reason 3 of the sheet function; with handle 0
// or the sheet's own, only the value of the result place.
LONG_PTR SetResult(SheetSession* s, HANDLE from, LRESULT result) {
  if (!from || from == s->info.hComPropSheet) {
    s->info.Result = static_cast<ULONG_PTR>(result);
    return 1;
  }
  for (const SheetPage& page : s->pages) {
    if (page.handle != from) continue;
    SETRESULT_INFO set{kSetResultInfoSize, 0, from, result};
    s->info.Reason = PROPSHEETUI_REASON_SET_RESULT;
    s->sheet(&s->info, reinterpret_cast<LPARAM>(&set));
    return 1;
  }
  return 0;
}

LONG_PTR Callback(HANDLE sheet, UINT function, LPARAM l1, LPARAM l2) {
  SheetSession* s = SessionOf(sheet);
  if (!s) return 0;
  switch (function) {
    case CPSFUNC_ADD_PROPSHEETPAGEW: return AddPage(s, reinterpret_cast<const PROPSHEETPAGE*>(l1));
    case CPSFUNC_SET_RESULT:
      return SetResult(s, HANDLE::FromValue(static_cast<std::uint32_t>(l1)), static_cast<LRESULT>(l2));
    default: return 0;
  }
}

std::string Narrow(const char16_t* text) {
  if (!text) return {};
  char out[1024] = {};
  WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out - 1, nullptr, nullptr);
  return out;
}

LONG CommonPropertySheetUIW(HWND owner, PFNPROPSHEETUI sheet, LPARAM lParam, DWORD* result) {
  if (!sheet || running_session) return ERR_CPSUI_GETLASTERROR;
  SheetSession s;
  s.sheet = sheet;
  s.info.cbSize = kPropSheetUiInfoSize;
  s.info.Version = PROPSHEETUI_INFO_VERSION;
  s.info.hComPropSheet = HANDLE::FromValue(next_handle++);
  s.info.pfnComPropSheet = Callback;
  s.info.lParamInit = lParam;
  running_session = &s;
  struct Leave {
    ~Leave() { running_session = nullptr; }
  } leave;
  auto call = [&](WORD reason, LPARAM arg) {
    s.info.Reason = reason;
    return sheet(&s.info, arg);
  };
  if (call(PROPSHEETUI_REASON_INIT, lParam) <= 0) return ERR_CPSUI_GETLASTERROR;
  PROPSHEETUI_INFO_HEADER header{};
  header.cbSize = kPropSheetUiInfoHeaderSize;
  header.hWndParent = owner;
  call(PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&header));
  s.header_flags = header.Flags;
  s.caption = Narrow(header.pTitle);
  if (header.Flags & PSUIHDRF_PROPTITLE) s.caption += " Properties";
  LONG answer = ERR_CPSUI_GETLASTERROR;
  if (!s.pages.empty()) answer = RunSheetWindow(owner, &s) == IDOK ? CPSUI_OK : CPSUI_CANCEL;
  for (SheetPage& page : s.pages)
    if (page.window && IsWindow(page.window)) DestroyWindow(page.window);
  call(PROPSHEETUI_REASON_DESTROY, 0);
  if (result) *result = static_cast<DWORD>(s.info.Result);
  return answer;
}

const ModuleExport kExports[] = {{"CommonPropertySheetUIW", 0, LUMARO_EXPORT_ADDRESS(CommonPropertySheetUIW)}};

}  // namespace
}  // namespace lumaro::compstui

LUMARO_DEFINE_MODULE(compstui, "compstui.dll", nullptr, lumaro::compstui::kExports)
