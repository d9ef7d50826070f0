// The common UI's sheet window: a modal dialog made in memory, a tab per
// page titled from the page template's caption (or the record's title),
// the pages as child dialogs made when first shown inside the tab
// control's display area, then OK, Cancel and (unless the header asks
// otherwise) Apply. The pages hear PSN_SETACTIVE, PSN_KILLACTIVE, PSN_APPLY
// and PSN_RESET as WM_NOTIFY.
#include <algorithm>

#include "platform/compstui/sheet_session.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/sheet_frame.h"
#include "platform/kernel/resources.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

namespace lumaro::compstui {
namespace {

// Runs the modal sheet over the pages of one session. RunSheetWindow loads each page's template,
// lists the pages that have one in a SheetWindow and hands it to SheetProc as the dialog's
// creation parameter. Tab changes and buttons then go through LeaveActive, ShowPage and ApplyAll,
// which speak to the pages through Notify, while MakePage creates a page's window when it is first
// needed. The SheetWindow lives on RunSheetWindow's stack, which lasts long enough because the
// modal call returns after the sheet has ended.
constexpr int kTabId = 0x3020;
constexpr int kApplyId = 0x3021;
constexpr DWORD kFrameStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_BORDER | WS_DLGFRAME |
                               WS_THICKFRAME | DS_MODALFRAME;

struct SheetWindow {
  SheetSession* session;
  // The pointers lead into session->pages and hold only while that vector does not reallocate.
  std::vector<SheetPage*> shown;  // the pages with a tab, in order
  int active = -1;
};

LRESULT Notify(SheetPage* page, UINT code) {
  PSHNOTIFY n{};
  n.hdr.hwndFrom = GetParent(page->window);
  n.hdr.idFrom = 0;
  n.hdr.code = code;
  return SendMessage(page->window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

bool MakePage(HWND sheet, SheetPage* page) {
  if (page->window) return true;
  DialogTemplate t = page->dialog;
  // A page is a child here, so frame styles go. Dropping WS_VISIBLE keeps it hidden until ShowPage
  // has sent PSN_SETACTIVE; DS_CONTROL and WS_EX_CONTROLPARENT let the Tab key move through its
  // controls.
  t.style = (t.style & ~kFrameStyles) | WS_CHILD | DS_CONTROL;
  t.ex_style |= WS_EX_CONTROLPARENT;
  t.x = 0;
  t.y = 0;
  // The parent is the sheet, not the tab control, so Notify's GetParent names the sheet as sender.
  page->window = CreateDialogIndirectParam(page->record->hInstance, &t, sheet, page->record->pfnDlgProc,
                                           reinterpret_cast<LPARAM>(page->record));
  if (!page->window) return false;
  HWND tab = GetDlgItem(sheet, kTabId);
  RECT area{};
  GetWindowRect(tab, &area);
  POINT origin{area.left, area.top};
  ScreenToClient(sheet, &origin);
  // Child positions count from the sheet's client area. With that area at screen (100,120), a tab
  // control at (110,140)-(510,440) becomes (10,20)-(410,320), which TCM_ADJUSTRECT then shrinks to
  // the display area.
  area = {origin.x, origin.y, origin.x + (area.right - area.left), origin.y + (area.bottom - area.top)};
  SendMessage(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  SetWindowPos(page->window, HWND(), area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

bool ShowPage(HWND sheet, SheetWindow* w, int index) {
  if (index < 0 || index >= static_cast<int>(w->shown.size())) return false;
  if (index == w->active) return true;
  SheetPage* next = w->shown[static_cast<std::size_t>(index)];
  // Made before the old page is hidden, so a failure leaves the old page visible and active
  // unchanged.
  if (!MakePage(sheet, next)) return false;
  if (w->active >= 0) ShowWindow(w->shown[static_cast<std::size_t>(w->active)]->window, SW_HIDE);
  w->active = index;
  Notify(next, PSN_SETACTIVE);
  ShowWindow(next->window, SW_SHOW);
  if (HWND first = GetNextDlgTabItem(next->window, HWND(), FALSE)) SetFocus(first);
  return true;
}

bool LeaveActive(SheetWindow* w) {
  // A nonzero answer to PSN_KILLACTIVE means the page refuses to be left; before the first page is
  // shown there is nobody to ask.
  return w->active < 0 || Notify(w->shown[static_cast<std::size_t>(w->active)], PSN_KILLACTIVE) == 0;
}

// Every page made so far applies; a page that refuses keeps the sheet open.
bool ApplyAll(SheetWindow* w) {
  if (!LeaveActive(w)) return false;
  // Pages never opened have no window and are passed over. The loop stops at the first refusal,
  // when the pages before it have already applied.
  for (SheetPage* page : w->shown)
    if (page->window && Notify(page, PSN_APPLY) != PSNRET_NOERROR) return false;
  return true;
}

INT_PTR CALLBACK SheetProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* w = reinterpret_cast<SheetWindow*>(GetWindowLongPtr(hwnd, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      w = reinterpret_cast<SheetWindow*>(lparam);
      SetWindowLongPtr(hwnd, DWLP_USER, lparam);
      w->session->running = true;
      HWND tab = GetDlgItem(hwnd, kTabId);
      // Tab i stands for shown[i], which lets TCM_GETCURSEL's answer go straight to ShowPage.
      for (std::size_t i = 0; i < w->shown.size(); ++i) {
        const SheetPage* page = w->shown[i];
        std::string title = page->dialog.caption;
        if ((page->record->dwFlags & PSP_USETITLE) && page->record->pszTitle && !IS_INTRESOURCE(page->record->pszTitle))
          title = page->record->pszTitle;
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        SendMessage(tab, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item));
      }
      ShowPage(hwnd, w, 0);
      // FALSE keeps the focus ShowPage has set; TRUE would let the dialog manager choose another
      // control.
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (!w || header->hwndFrom != GetDlgItem(hwnd, kTabId)) return FALSE;
      if (header->code == TCN_SELCHANGING) {
        // A dialog procedure's return value says only whether it handled the message, so the
        // answer travels in DWLP_MSGRESULT, where TRUE stops the tab change.
        SetWindowLongPtr(hwnd, DWLP_MSGRESULT, LeaveActive(w) ? FALSE : TRUE);
        return TRUE;
      }
      if (header->code == TCN_SELCHANGE) {
        const int index = static_cast<int>(SendMessage(header->hwndFrom, TCM_GETCURSEL, 0, 0));
        // The tab control has already switched, so its selection is set back to the page still on
        // view. TCM_SETCURSEL sends no TCN_SELCHANGE, hence no loop.
        if (!ShowPage(hwnd, w, index)) SendMessage(header->hwndFrom, TCM_SETCURSEL, static_cast<WPARAM>(w->active), 0);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      if (!w) return FALSE;
      switch (LOWORD(wparam)) {
        case IDOK:
          if (ApplyAll(w)) EndDialog(hwnd, IDOK);
          return TRUE;
        case IDCANCEL:
          for (SheetPage* page : w->shown)
            if (page->window) Notify(page, PSN_RESET);
          EndDialog(hwnd, IDCANCEL);
          return TRUE;
        case kApplyId:
          ApplyAll(w);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

DialogTemplate SheetTemplate(const SheetWindow& w) {
  std::vector<const DialogTemplate*> pages;
  for (const SheetPage* page : w.shown) pages.push_back(&page->dialog);
  const dialog::SheetButton buttons[] = {
      {"OK", IDOK, BS_DEFPUSHBUTTON}, {"Cancel", IDCANCEL, BS_PUSHBUTTON}, {"&Apply", kApplyId, BS_PUSHBUTTON}};
  const bool apply = (w.session->header_flags & PSUIHDRF_NOAPPLYNOW) == 0;
  // Apply stands last in the array, so a span of two leaves it out: flags 0x0006 contain
  // PSUIHDRF_NOAPPLYNOW (0x0002) and give OK and Cancel alone.
  return dialog::SheetFrameTemplate(w.session->caption, pages, std::span(buttons, apply ? 3 : 2), kTabId);
}

}  // namespace

INT_PTR RunSheetWindow(HWND owner, SheetSession* session) {
  SheetWindow w{session, {}, -1};
  for (SheetPage& page : session->pages) {
    page.has_dialog = dialog::LoadDialogTemplate(page.record->hInstance, page.record->pszTemplate, &page.dialog);
    if (page.has_dialog) w.shown.push_back(&page);
  }
  if (w.shown.empty()) return IDCANCEL;
  const DialogTemplate t = SheetTemplate(w);
  const INT_PTR result = DialogBoxIndirectParam(HINSTANCE(), &t, owner, SheetProc, reinterpret_cast<LPARAM>(&w));
  session->running = false;
  // A dialog box that could not be made answers neither IDOK nor IDCANCEL and counts as cancelled.
  return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace lumaro::compstui
