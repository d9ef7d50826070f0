#include "uikit/alertbox/vorne_msg_dialog.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/modelbase/modelbase.h"
#include "uikit/alertbox/alertbox_module.h"
#include "uikit/alertbox/link_service.h"
#include "uikit/alertbox/msg_layout.h"
#include "uikit/widgetlib/macro_string.h"

namespace {

using alertbox::kButtonNone;
using alertbox::kButtonSlots;

constexpr int kHeadlinePoints = 14;
constexpr int kHeadlineWeight = 700;

// A resource format, used only when it holds exactly one conversion ending
// in `conversion` (the resource module is a file of its own): else the
// built-in format.
std::string CheckedFormat(const std::string& format, char conversion, const char* built_in) {
  int conversions = 0;
  bool matches = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (i + 1 < format.size() && format[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t end = format.find_first_not_of("0123456789-+ #.l", i + 1);
    ++conversions;
    matches = end != std::string::npos && (format[end] == conversion || format[end] == (conversion | 0x20));
    if (end != std::string::npos) i = end;
  }
  return conversions == 1 && matches ? format : built_in;
}

}  // namespace

IMPLEMENT_DYNAMIC(CVorneMsgDialog, CVorneDialog)

BEGIN_MESSAGE_MAP(CVorneMsgDialog, CVorneDialog)
  ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
  ON_MESSAGE(kStatusResetContent, OnResetContent)
  ON_MESSAGE(kStatusAddString, OnAddString)
  ON_MESSAGE(kStatusSetProgress, OnSetProgress)
  ON_MESSAGE(kStatusIncrementProgress, OnIncrementProgress)
  ON_MESSAGE(kStatusSetMessage, OnSetMessage)
  ON_MESSAGE(kStatusEnableButtons, OnEnableButtons)
END_MESSAGE_MAP()

CVorneMsgDialog::CVorneMsgDialog(const VORNEMSGBOXPARAMS* params, LPCSTR source_file, LONG line, bool status_dialog)
    : CVorneDialog(alertbox::kMsgDialogTemplate, alertbox::EffectiveParams(params).dwDeviceID, 0,
                   alertbox::kMsgPaletteBitmap, nullptr,
                   CWnd::FromHandle(alertbox::EffectiveParams(params).hwndOwner), TRUE, TRUE),
      params_(alertbox::EffectiveParams(params)),
      status_(status_dialog) {
  // Texts given as strings are expanded now, so the caller's strings are
  // never read after the call that made the dialog; IDs wait for the window.
  auto keep = [this](LPCSTR& given, std::string& expanded) {
    if (given && !IS_INTRESOURCE(given)) {
      expanded = Expand(given);
      given = nullptr;
    }
  };
  keep(params_.lpszText, text_);
  keep(params_.lpszHeadline, headline_);
  for (int i = 0; i < kButtonSlots; ++i) keep(params_.lpszButton[i], button_text_[i]);

  char line_text[64];
  std::string format = CheckedFormat(OwnString(alertbox::kDetailsCodeFormat), 'X', "Code:  0x%08lX");
  std::snprintf(line_text, sizeof line_text, format.c_str(), static_cast<unsigned long>(params_.dwStyle));
  details_code_ = line_text;
  if (source_file) {
    std::string file_format = CheckedFormat(OwnString(alertbox::kDetailsFileFormat), 's', "File:  %s");
    std::vector<char> text(file_format.size() + std::strlen(source_file) + 1);
    std::snprintf(text.data(), text.size(), file_format.c_str(), source_file);
    details_file_ = text.data();
    format = CheckedFormat(OwnString(alertbox::kDetailsLineFormat), 'd', "Line:  %ld");
    std::snprintf(line_text, sizeof line_text, format.c_str(), static_cast<long>(line));
    details_line_ = line_text;
  }

  int help_type = 0;
  if (params_.dwStyle & kMsgStyleHelpLink) {
    link_service_ = std::make_unique<alertbox::LinkService>(alertbox::OwnModule());
    DWORD link_id = params_.dwStyle & kMsgStyleHelpLinkMask;
    pre_test_passed_ = link_service_->PreTest(link_id, params_.dwDeviceID);
    help_type = link_service_->HelpType(link_id, params_.dwDeviceID);
  }
  kinds_ = alertbox::ButtonKindsOf(params_.dwType, help_type);
  default_slot_ = alertbox::DefaultSlot(params_.dwType, kinds_);
}

CVorneMsgDialog::~CVorneMsgDialog() {
  // The bitmap windows go before the dialog window they sit on.
  headline_bitmap_wnd_.reset();
  picture_wnd_.reset();
  if (m_hWnd) DestroyWindow();
  if (headline_font_) DeleteObject(headline_font_);
}

int CVorneMsgDialog::RunModal() {
  DoModal();
  if (!created_) return kMsgErrorNotCreated;
  if (!ended_) return kMsgErrorModalLoop;
  return result_;
}

bool CVorneMsgDialog::CreateStatus() {
  if (!Create(alertbox::kMsgDialogTemplate, m_pParentWnd) || !m_hWnd) return false;
  if (!(params_.dwOptions & kMsgOptionNoActivate)) ShowWindow(SW_SHOW);
  return true;
}

std::string CVorneMsgDialog::Expand(const std::string& text) const {
  CMacroString expanded(text.c_str());
  expanded.ExpandMacroStrings(params_.uMacroTableID, kDialogTextFlags, params_.hModule);
  return static_cast<LPCSTR>(expanded);
}

std::string CVorneMsgDialog::OwnString(UINT id) const {
  char text[512] = "";
  LoadString(alertbox::ResourceModule(), id, text, sizeof text);
  return text;
}

std::string CVorneMsgDialog::TextOf(const std::string& expanded, LPCSTR given, bool from_module) const {
  if (!given) return expanded;
  if (!from_module || !params_.hModule) return {};
  char text[1024] = "";
  LoadString(params_.hModule, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(given)), text, sizeof text);
  return Expand(text);
}

HWND CVorneMsgDialog::Button(int slot) const { return ::GetDlgItem(m_hWnd, alertbox::kFirstButtonControl + slot); }

std::string CVorneMsgDialog::DetailsText() const {
  std::string layout = OwnString(alertbox::kDetailsLayout);
  if (layout.empty()) layout = "%1\n%2\n%3";
  const std::string* lines[] = {&details_code_, &details_file_, &details_line_};
  std::string out;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i] == '%' && i + 1 < layout.size() && layout[i + 1] >= '1' && layout[i + 1] <= '3') {
      out += *lines[layout[i + 1] - '1'];
      ++i;
    } else {
      out += layout[i];
    }
  }
  return out;
}

BOOL CVorneMsgDialog::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  created_ = true;
  if (UINT word = alertbox::SeverityWordID(alertbox::SeverityOf(params_.dwStyle))) {
    CString caption;
    GetWindowText(caption);
    SetWindowText((std::string(static_cast<LPCSTR>(caption)) + " " + Expand(OwnString(word))).c_str());
  }
  text_ = TextOf(text_, params_.lpszText, true);
  headline_ = TextOf(headline_, params_.lpszHeadline, true);
  SetUpButtons();
  HDC screen = ::GetDC(HWND());
  headline_font_ = CreateFont(-(kHeadlinePoints * GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72, 0, 0, 0,
                              kHeadlineWeight, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0,
                              VARIABLE_PITCH | FF_SWISS, "Arial");
  ::ReleaseDC(HWND(), screen);
  SendDlgItemMessage(m_hWnd, alertbox::kHeadlineControl, WM_SETFONT, headline_font_.Value(), FALSE);
  SetUpPictures();
  HWND gauge = ::GetDlgItem(m_hWnd, alertbox::kGaugeControl);
  if (gauge && (params_.dwOptions & kMsgOptionGauge)) {
    ::SendMessage(gauge, kGaugeSetRange, 100, 0);
    ::SendMessage(gauge, kGaugeSetPosition, 0, 0);
    gauge_shown_ = true;
  } else if (gauge) {
    ::DestroyWindow(gauge);
  }
  SetDlgItemText(m_hWnd, alertbox::kHeadlineControl, headline_.c_str());
  SetDlgItemText(m_hWnd, alertbox::kMessageControl, text_.c_str());
  LayOut();
  EnableButtons(true);
  if (!(params_.dwOptions & kMsgOptionNoActivate)) BringForward();
  return FALSE;
}

void CVorneMsgDialog::SetUpButtons() {
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = SelectObject(dc, HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(WM_GETFONT))));
  const int margin = 2 * LOWORD(GetDialogBaseUnits());
  for (int slot = 0; slot < kButtonSlots; ++slot) {
    HWND button = Button(slot);
    if (!button) continue;
    int kind = kinds_[static_cast<std::size_t>(slot)];
    if (kind == kButtonNone) {
      ::EnableWindow(button, FALSE);
      ::ShowWindow(button, SW_HIDE);
      continue;
    }
    std::string label = TextOf(button_text_[slot], params_.lpszButton[slot], true);
    if (label.empty()) label = Expand(OwnString(alertbox::kButtonLabelBase + static_cast<UINT>(kind)));
    ::SetWindowText(button, label.c_str());
    // Widened to its label (with a letter's room each side), never narrowed.
    RECT text{0, 0, 0, 0};
    DrawText(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_CALCRECT | DT_SINGLELINE);
    RECT r{};
    ::GetWindowRect(button, &r);
    if (text.right + margin > r.right - r.left)
      ::SetWindowPos(button, HWND(), 0, 0, text.right + margin, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    bool is_default = slot == default_slot_;
    ::SendMessage(button, BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    if (is_default) SendMessage(DM_SETDEFID, static_cast<WPARAM>(alertbox::kFirstButtonControl + slot));
  }
  SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
}

void CVorneMsgDialog::SetUpPictures() {
  HMODULE resources = AfxGetResourceHandle();
  if (params_.uBitmapID) {
    HMODULE module = params_.hModule ? params_.hModule : resources;
    picture_wnd_.reset(CBitmapPaletteWnd::AddBitmapWndEx(module, this, GetDlgItem(alertbox::kPictureControl),
                                                        params_.uBitmapID, params_.uMaskID,
                                                        CBitmapPaletteWnd::ATTACH_TOPLEFT, 0, 0, WS_BORDER));
    if (picture_wnd_) {
      picture_id_ = params_.uBitmapID;
      picture_mask_id_ = params_.uMaskID;
      SetBitmapPalette(picture_id_, module);
    }
  }
  if (!picture_wnd_) {
    // The built-in picture, also when the caller's cannot be loaded.
    picture_id_ = alertbox::BuiltInPictureOf(params_.dwPicture, params_.dwStyle);
    picture_mask_id_ = 0;
    picture_wnd_.reset(CBitmapPaletteWnd::AddBitmapWndEx(resources, this, GetDlgItem(alertbox::kPictureControl),
                                                        picture_id_, 0, CBitmapPaletteWnd::ATTACH_TOPLEFT, 0, 0,
                                                        WS_BORDER));
    if (!picture_wnd_) picture_id_ = 0;
  }
  alertbox::BitmapPair headline = alertbox::HeadlineBitmapOf(alertbox::SeverityOf(params_.dwStyle));
  if (headline.image) {
    headline_bitmap_wnd_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, GetDlgItem(alertbox::kHeadlineControl),
                                                               headline.image, headline.mask,
                                                               CBitmapPaletteWnd::ATTACH_RIGHT, 0, 0));
    if (headline_bitmap_wnd_) headline_bitmap_ = headline;
  }
}

namespace {

SIZE WindowSize(HWND hwnd) {
  RECT r{};
  if (hwnd) ::GetWindowRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void Place(HWND hwnd, const RECT& r) {
  if (hwnd) ::MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

}  // namespace

void CVorneMsgDialog::LayOut() {
  LONG units = GetDialogBaseUnits();
  alertbox::MsgLayoutInput in;
  in.base_x = LOWORD(units);
  in.base_y = HIWORD(units);
  in.picture = WindowSize(picture_wnd_ ? picture_wnd_->m_hWnd : HWND());
  in.headline_bitmap = WindowSize(headline_bitmap_wnd_ ? headline_bitmap_wnd_->m_hWnd : HWND());
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = SelectObject(dc, headline_font_);
  in.headline = alertbox::MeasureTextLines(dc, headline_);
  SelectObject(dc, HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(WM_GETFONT))));
  SIZE text = alertbox::MeasureTextLines(dc, text_);
  SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  HWND message = ::GetDlgItem(m_hWnd, alertbox::kMessageControl);
  in.message = WindowSize(message);
  in.message.cx = std::max(in.message.cx, text.cx);
  in.message.cy = std::max(in.message.cy, text.cy);
  HWND gauge = gauge_shown_ ? ::GetDlgItem(m_hWnd, alertbox::kGaugeControl) : HWND();
  in.gauge = WindowSize(gauge);
  std::vector<int> visible;
  for (int slot = 0; slot < kButtonSlots; ++slot) {
    if (kinds_[static_cast<std::size_t>(slot)] == kButtonNone || !Button(slot)) continue;
    visible.push_back(slot);
    in.buttons.push_back(WindowSize(Button(slot)));
  }
  alertbox::MsgLayout out = alertbox::LayOutMessageDialog(in);
  Place(::GetDlgItem(m_hWnd, alertbox::kPictureControl), out.picture);
  if (picture_wnd_) Place(picture_wnd_->m_hWnd, out.picture);
  if (headline_bitmap_wnd_) Place(headline_bitmap_wnd_->m_hWnd, out.headline_bitmap);
  Place(::GetDlgItem(m_hWnd, alertbox::kHeadlineControl), out.headline);
  Place(message, out.message);
  Place(gauge, out.gauge);
  for (std::size_t i = 0; i < visible.size(); ++i) Place(Button(visible[i]), out.buttons[i]);
  RECT frame{0, 0, out.client.cx, out.client.cy};
  AdjustWindowRectEx(&frame, GetStyle(), FALSE, static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_EXSTYLE)));
  ::SetWindowPos(m_hWnd, HWND(), 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVorneMsgDialog::BringForward() {
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (!status_) SetForegroundWindow(m_hWnd);
  if (HWND button = Button(default_slot_)) GotoDlgCtrl(CWnd::FromHandle(button));
}

void CVorneMsgDialog::EnableButtons(bool enable) {
  int last = alertbox::LastVisibleSlot(kinds_);
  for (int slot = 0; slot < kButtonSlots; ++slot) {
    int kind = kinds_[static_cast<std::size_t>(slot)];
    if (kind == kButtonNone || !Button(slot)) continue;
    bool on = enable && !(slot == last && alertbox::IsHelpKind(kind) && !pre_test_passed_);
    ::EnableWindow(Button(slot), on ? TRUE : FALSE);
  }
}

BOOL CVorneMsgDialog::OnCommand(WPARAM wparam, LPARAM lparam) {
  int id = LOWORD(wparam);
  if (HIWORD(wparam) == BN_CLICKED && id >= alertbox::kFirstButtonControl &&
      id < alertbox::kFirstButtonControl + kButtonSlots) {
    PressButton(id - alertbox::kFirstButtonControl);
    return TRUE;
  }
  return CVorneDialog::OnCommand(wparam, lparam);
}

void CVorneMsgDialog::PressButton(int slot) {
  int kind = kinds_[static_cast<std::size_t>(slot)];
  if (alertbox::IsHelpKind(kind)) {
    // The dialog stays open.
    if (pre_test_passed_ && link_service_ && link_service_->CanLink())
      link_service_->Link(params_.dwStyle & kMsgStyleHelpLinkMask, params_.dwDeviceID, m_hWnd);
    return;
  }
  if (alertbox::EndsTheDialog(kind)) Finish(alertbox::ResultOfButton(kind, slot));
}

// Enter without a default button of the box's own presses the default.
void CVorneMsgDialog::OnOK() {
  HWND button = Button(default_slot_);
  if (button && ::IsWindowEnabled(button)) PressButton(default_slot_);
}

// Escape and the close box answer Cancel.
void CVorneMsgDialog::OnCancel() { Finish(IDCANCEL); }

void CVorneMsgDialog::Finish(int result) {
  result_ = result;
  ended_ = true;
  EnableButtons(false);
  if (!status_) {
    EndDialog(result);
    return;
  }
  HWND notify = params_.hwndNotify ? params_.hwndNotify : params_.hwndOwner;
  if (params_.uNotifyMsg && notify) {
    ::PostMessage(notify, params_.uNotifyMsg, static_cast<WPARAM>(result), static_cast<LPARAM>(m_hWnd.Value()));
    return;
  }
  DestroyWindow();
}

void CVorneMsgDialog::PostNcDestroy() {
  if (status_) delete this;
}

LRESULT CVorneMsgDialog::OnLButtonDblClk(WPARAM wparam, LPARAM lparam) {
  if (!(wparam & MK_CONTROL)) return 0;
  POINT p{static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))};
  bool inside = true;
  if (picture_wnd_ && picture_wnd_->m_hWnd) {
    RECT r{};
    ::GetWindowRect(picture_wnd_->m_hWnd, &r);
    ScreenToClient(&r);
    inside = PtInRect(&r, p);
  }
  if (inside) MessageBox(m_hWnd, DetailsText().c_str(), OwnString(alertbox::kDetailsCaption).c_str(), MB_OK);
  return 0;
}

LRESULT CVorneMsgDialog::OnResetContent(WPARAM, LPARAM) {
  text_.clear();
  SetDlgItemText(m_hWnd, alertbox::kMessageControl, "");
  return 0;
}

namespace {
// A text argument of the status messages: a string, or an ID below 0x10000.
LPCSTR TextArgument(LPARAM lparam) { return reinterpret_cast<LPCSTR>(lparam); }
}  // namespace

LRESULT CVorneMsgDialog::OnAddString(WPARAM, LPARAM lparam) {
  LPCSTR given = TextArgument(lparam);
  if (!given) return 0;
  text_ += IS_INTRESOURCE(given) ? TextOf({}, given, true) : Expand(given);
  SetDlgItemText(m_hWnd, alertbox::kMessageControl, text_.c_str());
  return 0;
}

LRESULT CVorneMsgDialog::OnSetMessage(WPARAM, LPARAM lparam) {
  LPCSTR given = TextArgument(lparam);
  text_ = !given ? std::string() : IS_INTRESOURCE(given) ? TextOf({}, given, true) : Expand(given);
  SetDlgItemText(m_hWnd, alertbox::kMessageControl, text_.c_str());
  return 0;
}

LRESULT CVorneMsgDialog::OnSetProgress(WPARAM wparam, LPARAM) {
  SendDlgItemMessage(m_hWnd, alertbox::kGaugeControl, kGaugeSetPosition, static_cast<WORD>(wparam), 0);
  return 0;
}

LRESULT CVorneMsgDialog::OnIncrementProgress(WPARAM wparam, LPARAM) {
  SendDlgItemMessage(m_hWnd, alertbox::kGaugeControl, kGaugeStep, static_cast<WORD>(wparam), 0);
  return 0;
}

LRESULT CVorneMsgDialog::OnEnableButtons(WPARAM wparam, LPARAM) {
  EnableButtons(wparam != 0);
  return 0;
}
