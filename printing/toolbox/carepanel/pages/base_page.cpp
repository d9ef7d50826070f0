// The base page: selector, name, status picture and the status server's messages.
#include "printing/toolbox/carepanel/pages/base_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/windows.h"
#include "printing/toolbox/carepanel/ansi_text.h"
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/toolbox_messages.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/toolbox_state.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/drvsheet/duplex_prompt.h"

namespace carepanel {
namespace {

constexpr const char16_t* kAlertSource = u"tbbase";
constexpr int kNamePoints = 12;

bool BusyState(std::uint32_t state) { return (state >= 2 && state <= 5) || state == 8; }

std::string ItemText(HWND combo, int index) {
  char text[600] = {};
  const LRESULT n = ::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n < 0 || n >= static_cast<LRESULT>(sizeof text)) return {};
  ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

bool HasMainWindow() { return AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd != nullptr; }

}  // namespace

CToolboxBasePage::~CToolboxBasePage() {
  if (largeFont_ != nullptr) DeleteObject(largeFont_);
  if (smallFont_ != nullptr) DeleteObject(smallFont_);
}

PrinterEntry* CToolboxBasePage::Current() {
  PrinterList* printers = Toolbox().printers.get();
  return printers != nullptr ? printers->Current() : nullptr;
}

BOOL CToolboxBasePage::OnInitDialog() {
  CToolboxButtonPage::OnInitDialog();
  ButtonFaceBrush();
  PrinterListChanged();
  PrinterEntry* current = Current();
  HWND hide1 = ::GetDlgItem(m_hWnd, kCtlUsbHidden1), hide2 = ::GetDlgItem(m_hWnd, kCtlUsbHidden2);
  if (current != nullptr && current->Port().size() >= 3 && hide1 != nullptr && hide2 != nullptr) {
    std::u16string prefix = current->Port().substr(0, 3);
    for (char16_t& c : prefix) c = static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 32 : c);
    if (prefix == u"USB") {
      ::ShowWindow(hide1, SW_HIDE);
      ::ShowWindow(hide2, SW_HIDE);
    }
  }
  // The large name font: the dialog's, bold, 12 points; the small one: normal weight.
  HFONT dialogFont = HFONT::FromValue(static_cast<std::uint32_t>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
  LOGFONT description{};
  if (dialogFont != nullptr && GetObject(dialogFont, sizeof description, &description) != 0) {
    LOGFONT large = description, small = description;
    HDC dc = ::GetDC(m_hWnd);
    large.lfHeight = -MulDiv(kNamePoints, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ::ReleaseDC(m_hWnd, dc);
    large.lfWidth = 0;
    large.lfWeight = FW_BOLD;
    small.lfWidth = 0;
    small.lfWeight = FW_NORMAL;
    largeFont_ = CreateFontIndirect(&large);
    smallFont_ = CreateFontIndirect(&small);
  }
  SetPrinterName();
  return TRUE;
}

void CToolboxBasePage::PrinterListChanged() {
  PrinterList* printers = Toolbox().printers.get();
  HWND selector = ::GetDlgItem(m_hWnd, kCtlSelector);
  if (printers == nullptr || selector == nullptr) return;
  if (printers->Count() == 1) {
    selectorEntries_ = 0;
    ::ShowWindow(selector, SW_HIDE);
  } else {
    ::SendMessage(selector, CB_RESETCONTENT, 0, 0);
    FillSelector();
  }
  Refresh();
}

void CToolboxBasePage::FillSelector() {
  PrinterList* printers = Toolbox().printers.get();
  HWND selector = ::GetDlgItem(m_hWnd, kCtlSelector);
  selectorEntries_ = 0;
  std::vector<std::u16string> listed;  // compared exactly, unlike the combo box's own search
  for (std::size_t i = 0; i < printers->Count(); ++i) {
    PrinterEntry* entry = printers->At(i);
    if (entry == nullptr || std::find(listed.begin(), listed.end(), entry->Port()) != listed.end()) continue;
    listed.push_back(entry->Port());
    const std::string text = Narrow(entry->Port());
    ::SendMessage(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ++selectorEntries_;
  }
  if (selectorEntries_ <= 1) {
    ::ShowWindow(selector, SW_HIDE);
  } else {
    SelectCurrentPort();
    ::ShowWindow(selector, SW_SHOW);
  }
}

void CToolboxBasePage::SelectCurrentPort() {
  PrinterList* printers = Toolbox().printers.get();
  PrinterEntry* current = Current();
  HWND selector = ::GetDlgItem(m_hWnd, kCtlSelector);
  if (printers == nullptr || current == nullptr || printers->Count() < 2 || selectorEntries_ < 2) return;
  const std::string port = Narrow(current->Port());
  for (int k = 0; k < selectorEntries_; ++k) {
    if (ItemText(selector, k) == port) {
      ::SendMessage(selector, CB_SETCURSEL, static_cast<WPARAM>(k), 0);
      return;
    }
  }
}

HFONT CToolboxBasePage::NameFont() const {
  PrinterEntry* current = Current();
  const bool longName = current != nullptr && current->FriendlyName().size() > kLongNameLength;
  if (longName && smallFont_ != nullptr) return smallFont_;
  if (!longName && largeFont_ != nullptr) return largeFont_;
  return HFONT();
}

void CToolboxBasePage::SetPrinterName() {
  HWND name = ::GetDlgItem(m_hWnd, kCtlPrinterName);
  PrinterEntry* current = Current();
  if (name == nullptr) return;
  ::SetWindowText(name, current != nullptr ? Narrow(current->FriendlyName()).c_str() : "");
  if (HFONT font = NameFont(); font != nullptr) ::SendMessage(name, WM_SETFONT, font.Value(), FALSE);
  ::InvalidateRect(name, nullptr, TRUE);
}

void CToolboxBasePage::Refresh() {
  SetPrinterName();
  SelectCurrentPort();
  RefreshPage();
  InvalidateStatus();
}

void CToolboxBasePage::EnableSelector(bool enable) {
  if (selectorEntries_ >= 2) ::EnableWindow(::GetDlgItem(m_hWnd, kCtlSelector), enable ? TRUE : FALSE);
}

void CToolboxBasePage::InvalidateStatus() {
  const std::uint16_t shown = Toolbox().settings.startedMinimized;
  if (shown == kShownMinimized || shown == kShownHidden) return;
  if (HWND area = ::GetDlgItem(m_hWnd, kCtlStatusArea); area != nullptr) ::InvalidateRect(area, nullptr, FALSE);
  if (HWND picture = ::GetDlgItem(m_hWnd, kCtlStatusPicture); picture != nullptr)
    ::InvalidateRect(picture, nullptr, TRUE);
}

void CToolboxBasePage::OnSelectorChange() {
  PrinterEntry* current = Current();
  if (current == nullptr || BusyState(current->Record().serviceState)) return;
  HWND selector = ::GetDlgItem(m_hWnd, kCtlSelector);
  const LRESULT chosen = ::SendMessage(selector, CB_GETCURSEL, 0, 0);
  if (chosen == CB_ERR) return;
  std::u16string chosenPort = Widen(ItemText(selector, static_cast<int>(chosen))), currentPort = current->Port();
  if (chosenPort == currentPort) return;
  std::fill(std::begin(selection_), std::end(selection_), u'\0');
  chosenPort.resize(std::min(chosenPort.size(), kPortFieldUnits - 1));
  currentPort.resize(std::min(currentPort.size(), kPortFieldUnits - 1));
  std::copy(chosenPort.begin(), chosenPort.end(), selection_);
  std::copy(currentPort.begin(), currentPort.end(), selection_ + kPortFieldUnits);
  if (CWnd* main = AfxGetApp()->m_pMainWnd; main != nullptr)
    ::SendMessage(main->GetSafeHwnd(), kMsgChangePrinter, 0, reinterpret_cast<LPARAM>(selection_));
  RefreshPage();
  SetPrinterName();
  InvalidateStatus();
}

LRESULT CToolboxBasePage::OnDuplexPrompt(WPARAM wparam) {
  // The prompt's answer is this message's result. lParam may be another
  // process's pointer (the status server forwards 1043 from anyone), so
  // nothing is written through it.
  HMODULE drvsheet = LoadLibrary("drvsheet.DLL");
  if (drvsheet == nullptr) return 0;
  LRESULT answer = 0;
  if (auto prompt = reinterpret_cast<DisplayDuplexDlgProc>(GetProcAddress(drvsheet, "DisplayDuplexDlg")))
    answer = static_cast<std::uint8_t>(prompt(0, static_cast<std::uint16_t>(wparam & 0xFFFF)));
  FreeLibrary(drvsheet);
  return answer;
}

void CToolboxBasePage::OnAlert(bool warning, std::uint32_t code) {
  PrinterEntry* current = Current();
  if (current == nullptr) return;
  PrinterStatusRecord& record = current->Record();
  const std::uint16_t keepCancel = record.serviceState == kServiceJob ? 1 : 0;
  const auto model = static_cast<std::uint16_t>(Model());
  HWND server = current->Server() != nullptr ? current->Server()->Window() : HWND();
  if (warning)
    MonDoWarning(record.monHandle, code, model, server, keepCancel);
  else
    MonDoError(record.monHandle, record.deviceState.alertCode, static_cast<std::uint16_t>(__LINE__), model, server,
               kAlertSource, keepCancel);
  InvalidateStatus();
}

BOOL CToolboxBasePage::OnSetActive() {
  PrinterEntry* current = Current();
  if (ready_) {
    pageActive_ = true;
    if (Toolbox().settings.actvonpage != 0 && current != nullptr && current->Server() != nullptr) {
      CWaitCursor wait;
      current->Server()->StartMonitoring(m_hWnd, kNotifyBase);
    }
    InvalidateStatus();
  }
  return CToolboxButtonPage::OnSetActive();
}

BOOL CToolboxBasePage::OnKillActive() {
  PrinterEntry* current = Current();
  if (ready_ && Toolbox().settings.actvonpage != 0 && current != nullptr && current->Server() != nullptr) {
    CWaitCursor wait;
    current->Server()->StopMonitoring();
  }
  pageActive_ = false;
  return CToolboxButtonPage::OnKillActive();
}

void CToolboxBasePage::DrawOwnerItem(int id, DRAWITEMSTRUCT* draw) {
  PrinterEntry* current = Current();
  const ModelResourceRecord* model = Toolbox().settings.modelRecord;
  switch (id) {
    case kCtlStatusPicture: {
      if (model == nullptr) return;
      const bool alert = current != nullptr && static_cast<std::int32_t>(current->Record().deviceState.alertCode) < 0;
      CTransparentBitmap picture;
      picture.LoadBitmap(ResourceModule(), model->fields[alert ? kFieldAlertPicture : kFieldStatusPicture]);
      picture.DrawTransparentCentred(draw->hDC, draw->rcItem);
      return;
    }
    case kCtlEtchedFrame:
      DrawEtchedFrame(draw->hDC, draw->rcItem.left, draw->rcItem.top, draw->rcItem.right, draw->rcItem.bottom);
      return;
    default:
      CToolboxButtonPage::DrawOwnerItem(id, draw);
  }
}

HBRUSH CToolboxBasePage::ControlColour(HDC dc, HWND control) {
  const int id = ::GetDlgCtrlID(control);
  if (id == kCtlEtchedFrame) {
    SetBkMode(dc, TRANSPARENT);
    return HandleCast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  }
  if (id == kCtlStatusPicture) {
    SetBkMode(dc, TRANSPARENT);
    return ButtonFaceBrush();
  }
  return HBRUSH();
}

LRESULT CToolboxBasePage::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message >= kMsgDuplexPrompt && message <= kMsgWarning && message != kMsgCommState && !HasMainWindow())
    return 0;
  switch (message) {
    case kMsgDuplexPrompt:
      return OnDuplexPrompt(wparam);
    case kMsgError:
      OnAlert(false, 0);
      return 0;
    case kMsgRefresh:
      InvalidateStatus();
      return 0;
    case kMsgStatusEndedToMain:
      ::SendMessage(AfxGetApp()->m_pMainWnd->GetSafeHwnd(), kMsgStatusEnded, wparam, lparam);
      return 0;
    case kMsgWarning:
      OnAlert(true, static_cast<std::uint32_t>(lparam));
      return 0;
    case WM_CTLCOLORSTATIC:
      if (HBRUSH brush = ControlColour(HDC::FromValue(static_cast<std::uint32_t>(wparam)),
                                       HWND::FromValue(static_cast<std::uint32_t>(lparam)));
          brush != nullptr)
        return static_cast<LRESULT>(brush.Value());
      break;
    case WM_COMMAND:
      if (LOWORD(wparam) == kCtlSelector && HIWORD(wparam) == CBN_SELCHANGE) {
        OnSelectorChange();
        return 0;
      }
      break;
    default:
      break;
  }
  return CToolboxButtonPage::WindowProc(message, wparam, lparam);
}

}  // namespace carepanel
