// The error dialog: a client's template run with ErrorDlgProc for a handle.
// Initialisation fills the texts and picture of the handle's alert; the close
// buttons tell the notify window (or end the dialog); the link buttons start
// the link launcher.
#include "printing/ui/alertmon/error_dialog.h"

#include <cstdio>
#include <new>

#include "printing/common/per_cis.h"
#include "printing/ui/alertmon/alert_code.h"
#include "printing/ui/alertmon/capability_alerts.h"
#include "printing/ui/alertmon/title_font.h"

namespace alertmon {
namespace {

// The window title is string 528 + model, so model 19 takes string 547.
constexpr UINT kTitleBase = 528;
constexpr UINT kCancelText = 1616;
constexpr UINT kPictureBase = 0x300;
// With this model InitAlert leaves the template's window title alone.
constexpr std::uint16_t kNoModel = 0xFFFF;
constexpr std::uint32_t kClosingLink = 201;

// What a handler needs of the handle, read under the lock.
struct AlertView {
  std::uint32_t code = 0;
  std::uint16_t model = 0;
  std::uint32_t keep_cancel = 0;
  std::uint32_t warning = 0;
  HWND notify;
  CapabilityAlert capability;
};

// Copies the fields so that handlers can call window functions without the lock: those calls can
// send messages back into this dialog, whose handlers take the same non-recursive mutex. False for
// a null handle or one no longer listed.
bool ViewOf(MonHandle* handle, AlertView& view) {
  std::lock_guard<std::mutex> guard(Lock());
  if (!handle || !IsListed(handle)) return false;
  view.code = handle->code;
  view.model = handle->model;
  view.keep_cancel = handle->keep_cancel;
  view.warning = handle->warning;
  view.notify = handle->notify;
  view.capability = ReadCapabilityAlert(handle->capability_alert);
  return true;
}

bool IsKind15(const AlertView& view) { return KindOf(view.code) == kKindCapability; }
std::uint32_t LinkOf(const AlertView& view) { return IsKind15(view) ? view.capability.link : TopicOf(view.code); }

void SetItemText(HWND dialog, int id, const std::u16string& text) { SetDlgItemText(dialog, id, Narrow(text).c_str()); }

// Derives the headline font from the dialog's own font, or from the default GUI font when the
// dialog reports none or it cannot be read. The caller owns the result.
HFONT MakeTitleFont(HWND dialog, bool asian_rule) {
  LOGFONTA base{};
  auto font = HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(dialog, WM_GETFONT, 0, 0)));
  if (!font || GetObject(font, sizeof base, &base) == 0) GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof base, &base);
  std::uint16_t asian_env = 0;
  if (asian_rule) {
    std::int32_t error = 0;
    PerMachine machine(&error);
    if (error == 0) asian_env = machine.RetrieveWord(u"AsianEnv");
  }
  LOGFONTA title = TitleFontOf(base, kSystemVersion, asian_env);
  return CreateFontIndirect(&title);
}

// WM_SETFONT does not pass ownership to the control, so the font is kept with the dialog's objects
// and deleted in OnDestroy. A repeated initialisation reuses it.
void GiveTitleFont(HWND dialog, HWND headline, bool asian_rule) {
  ErrorDialogObjects* objects = ObjectsOf(dialog);
  if (!objects) return;
  if (!objects->title_font) objects->title_font = MakeTitleFont(dialog, asian_rule);
  SendMessage(headline, WM_SETFONT, objects->title_font.Value(), FALSE);
}

// A failure to open the per-user settings reads as 0, so help does not start by itself.
std::uint32_t AutoHelpValue() {
  std::int32_t error = 0;
  PerUserMachine user(&error);
  return error == 0 ? user.RetrieveOrStoreDWord(u"ErrAutoHelp", 0) : 0;
}

// For kind 15 the texts stay as the client's template has them: the headline is read from the
// control to become the handle's caption, where InitAlert writes it. The automatic help box is
// enabled only when the record has both a letter and a link; a stored value of 1 also starts the
// link launcher during initialisation.
void InitCapabilityAlert(HWND dialog, MonHandle* handle, const AlertView& view, ErrorPicture*& picture) {
  picture = CreateErrorPicture(ResourceModule(), view.capability.picture);
  if (HWND headline = GetDlgItem(dialog, kHeadlineControl)) {
    char text[64] = {};
    GetWindowText(headline, text, sizeof text);
    std::u16string wide(text, text + std::char_traits<char>::length(text));
    std::lock_guard<std::mutex> guard(Lock());
    if (IsListed(handle)) CopyLimited(handle->caption, wide.c_str(), 63);
  }
  if (HWND headline = GetDlgItem(dialog, kHeadlineControl)) GiveTitleFont(dialog, headline, false);
  if (view.capability.letter == 0 || view.capability.link == 0) return;
  std::uint32_t auto_help = AutoHelpValue();
  EnableWindow(GetDlgItem(dialog, kAutoHelpControl), TRUE);
  if (auto_help == 1) {
    CheckDlgButton(dialog, kAutoHelpControl, BST_CHECKED);
    MonDoGorselLink(view.capability.letter, view.capability.link, view.model);
  } else {
    CheckDlgButton(dialog, kAutoHelpControl, BST_UNCHECKED);
  }
}

// By the code layout in alertmon.h, 0x00120A05 has picture 0x12, topic 0x0A and index 5: it shows
// bitmap 0x312, headline string 0x505 and message string 0x405.
void InitAlert(HWND dialog, MonHandle* handle, const AlertView& view, ErrorPicture*& picture) {
  picture = CreateErrorPicture(ResourceModule(), kPictureBase + PictureOf(view.code));
  HWND headline = GetDlgItem(dialog, kHeadlineControl);
  if (headline) {
    GiveTitleFont(dialog, headline, true);
    std::u16string text = ResourceString(0x500 + IndexOf(view.code), 255);
    SetItemText(dialog, kHeadlineControl, text);
    std::lock_guard<std::mutex> guard(Lock());
    if (IsListed(handle)) CopyLimited(handle->caption, text.c_str(), 64);
  }
  SetItemText(dialog, kMessageControl, ResourceString(0x400 + IndexOf(view.code), 255));
  if (view.model != kNoModel) SetWindowText(dialog, Narrow(ResourceString(kTitleBase + view.model, 255)).c_str());
}

// Centres on the primary screen: a dialog 400 wide on a screen 1024 wide goes to x = 312.
void CentreOnDesktop(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
  SetWindowPos(dialog, HWND(), x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}

void ProductBeep() {
  std::int32_t error = 0;
  PerProduct product(&error);
  if (error == 0 && product.RetrieveOrStoreWord(u"audio", static_cast<std::uint16_t>(1)) == 1) MessageBeep(0);
}

// Closes the dialog for its notify window: the answer, then the dialog. A
// modeless alert of the handle still showing goes with it, since its host
// window would be left with no handle field to reach it.
void CloseForNotify(HWND dialog, MonHandle* handle, const AlertView& view, int id) {
  // Posted rather than sent, so this handler does not wait for the notify window to deal with the
  // answer.
  if (IsWindow(view.notify)) PostMessage(view.notify, kMonAnswerMessage, static_cast<WPARAM>(id), view.warning ? 0 : 1);
  DestroyWindow(dialog);
  HWND host;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!IsListed(handle)) return;
    host = handle->host;
    handle->host = HWND();
  }
  if (host && IsWindow(host)) DestroyWindow(host);
}

// Copies the fields first because MessageBox runs its own message loop, in which this dialog's
// handlers may need the lock. The text is cut at 399 characters.
void ShowWhereRaised(HWND dialog, MonHandle* handle) {
  std::u16string file;
  std::uint16_t line;
  std::uint32_t code;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!IsListed(handle)) return;
    file = handle->source_file;
    line = handle->line;
    code = handle->code;
  }
  char text[400];
  std::snprintf(text, sizeof text, "File: %s, line: %d, error code 0x%lx", Narrow(file).c_str(), line,
                static_cast<unsigned long>(code));
  MessageBox(dialog, text, "", MB_OK);
}

// Takes the picture off the handle under the lock and deletes it after the lock is released. The
// warning mark ends with the dialog too.
void OnDestroy(HWND dialog, MonHandle* handle) {
  ErrorPicture* picture = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (IsListed(handle)) {
      picture = handle->picture;
      handle->picture = nullptr;
      handle->warning = 0;
    }
  }
  DestroyErrorPicture(picture);
  ErrorDialogObjects* objects = ObjectsOf(dialog);
  if (!objects) return;
  if (objects->title_font) DeleteObject(objects->title_font);
  if (objects->background) DeleteObject(objects->background);
  DestroyErrorPicture(objects->monitor_picture);
  // Cleared before the delete, so that a message arriving later finds null in ObjectsOf and not a
  // freed pointer.
  SetWindowLongPtr(dialog, DWLP_USER, 0);
  delete objects;
}

}  // namespace

// Null before initialisation fills the slot, after OnDestroy, and when the allocation failed;
// callers must check.
ErrorDialogObjects* ObjectsOf(HWND dialog) {
  return reinterpret_cast<ErrorDialogObjects*>(GetWindowLongPtr(dialog, DWLP_USER));
}

}  // namespace alertmon

using namespace alertmon;

BOOL ErrOnInitDialog(HWND dialog, WPARAM, MonHandle* handle) {
  AlertView view;
  // For an unlisted handle the dialog still opens, with the template's own contents.
  if (!ViewOf(handle, view)) return TRUE;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (IsListed(handle)) handle->window = dialog;
  }
  // A second initialisation keeps the existing objects, which would otherwise leak. If the
  // allocation fails the dialog still runs, with the template's headline font and the system's
  // background brush.
  if (!ObjectsOf(dialog)) {
    auto* objects = new (std::nothrow) ErrorDialogObjects;
    if (objects) objects->background = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    SetWindowLongPtr(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(objects));
  }
  ErrorPicture* picture = nullptr;
  if (IsKind15(view)) {
    InitCapabilityAlert(dialog, handle, view, picture);
  } else {
    InitAlert(dialog, handle, view, picture);
  }
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (IsListed(handle)) {
      // The handle takes over the new picture and the one it held before is freed. If the handle
      // was freed meanwhile, the local pointer stays set and the call below the block deletes the
      // picture; otherwise that call gets null and does nothing.
      DestroyErrorPicture(handle->picture);
      handle->picture = picture;
      picture = nullptr;
    }
  }
  DestroyErrorPicture(picture);
  // A nonzero keep_cancel leaves the template's own text on the Cancel button.
  if (view.keep_cancel == 0 && GetDlgItem(dialog, IDCANCEL)) SetItemText(dialog, IDCANCEL, ResourceString(kCancelText, 255));
  CentreOnDesktop(dialog);
  ProductBeep();
  SetForegroundWindow(dialog);
  return TRUE;
}

void ErrOnCommand(HWND dialog, int id, HWND, UINT notification) {
  MonHandle* handle = HandleOfWindow(dialog);
  AlertView view;
  if (!ViewOf(handle, view)) return;
  switch (id) {
    case IDOK:
    case IDCANCEL:
    case IDRETRY:
    case 1000:
    case 1008:
      // With a notify window the dialog is destroyed and the answer posted; without one the button
      // becomes the result of the modal dialog through EndDialog.
      if (view.notify) {
        CloseForNotify(dialog, handle, view, id);
      } else {
        EndDialog(dialog, id);
      }
      return;
    case 54:
    case 55: MonDoGorselLink(u'T', LinkOf(view), view.model); return;
    case 56:
      // EndDialog only marks the dialog to close once the procedure returns, so the launcher still
      // starts after it, using the copied view.
      if (!view.notify) EndDialog(dialog, 56);
      MonDoGorselLink(u'P', LinkOf(view), view.model);
      // With a notify window, button 56 leaves the dialog open unless the link is 201. For kinds
      // other than 15 the link is the topic byte, so code 0x0000C905 (topic 0xC9) closes it.
      if (view.notify && LinkOf(view) == kClosingLink) CloseForNotify(dialog, handle, view, id);
      return;
    case kCapabilityLinkControl:
      MonDoGorselLink(view.capability.letter, view.capability.link, view.model);
      return;
    case kAutoHelpControl:
      // 0 is BN_CLICKED. The stored state is what AutoHelpValue reads when the next kind-15 dialog
      // opens.
      if (notification == 0) {
        std::int32_t error = 0;
        PerUserMachine user(&error);
        if (error == 0) user.StoreDWord(u"ErrAutoHelp", IsDlgButtonChecked(dialog, kAutoHelpControl) == BST_CHECKED ? 1 : 0);
      }
      return;
    default: return;
  }
}

HBRUSH ErrOnCtlColor(HWND dialog, HDC dc, HWND, UINT type) {
  // Callers pass the control type (CTLCOLOR_EDIT 1, CTLCOLOR_LISTBOX 2, ...)
  // or the message itself; edits and list boxes keep their own colours.
  if (type >= WM_CTLCOLORMSGBOX && type <= WM_CTLCOLORSTATIC) type -= WM_CTLCOLORMSGBOX;
  // A message value has been reduced by now: WM_CTLCOLOREDIT, 0x133, less 0x132 gives 1. The null
  // brush tells the dialog manager to use its default colours.
  if (type == 1 || type == 2) return HBRUSH();
  ErrorDialogObjects* objects = ObjectsOf(dialog);
  SetBkMode(dc, TRANSPARENT);
  // The brush stays owned by the dialog or the system; the caller must not delete it.
  return objects && objects->background ? objects->background : GetSysColorBrush(COLOR_BTNFACE);
}

INT_PTR CALLBACK ErrorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return ErrOnInitDialog(dialog, wparam, reinterpret_cast<MonHandle*>(lparam));
    case WM_SETFONT:
    case WM_GETDLGCODE:
    case WM_NCDESTROY: return 0;
    default: break;
  }
  MonHandle* handle = HandleOfWindow(dialog);
  // Without a handle the message is left to the dialog manager's default handling.
  if (!handle) return 0;
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    HBRUSH brush = ErrOnCtlColor(dialog, HDC::FromValue(static_cast<std::uint32_t>(wparam)),
                                 HWND::FromValue(static_cast<std::uint32_t>(lparam)), message);
    // For the colour messages the dialog manager takes the brush straight from the return value,
    // not from DWLP_MSGRESULT.
    return static_cast<INT_PTR>(brush.Value());
  }
  switch (message) {
    case WM_COMMAND:
      ErrOnCommand(dialog, LOWORD(wparam), HWND::FromValue(static_cast<std::uint32_t>(lparam)), HIWORD(wparam));
      return 1;
    case WM_DRAWITEM: ErrOnDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)); return 1;
    case WM_SHOWWINDOW: return 1;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      // Only a click with Ctrl held shows where the alert was raised.
      if (wparam & MK_CONTROL) ShowWhereRaised(dialog, handle);
      return 0;
    case WM_DESTROY: OnDestroy(dialog, handle); return 1;
    default: return 0;
  }
}
