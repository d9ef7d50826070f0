/*
 * Runs the low-ink advisory as a modal dialog that can open two more on top of itself. RunAdvisory
 * holds one Advisory and passes its address to the advisory, which passes it on to the ordering
 * information; both keep it in DWLP_USER. The choice dialog gets no state and answers through its
 * end value alone. The access bits are read when the advisory opens and are used from then on by
 * both order buttons and by Order. Either button leads to Order on the advisory, the ordering
 * information only after it has closed.
 */
#include "apps/inkorder/advisory_dialog.h"

#include <string>

#include "apps/inkorder/online_order.h"
#include "apps/inkorder/resource_ids.h"
#include "apps/inkorder/web_access.h"
#include "platform/dialog/dialog.h"
#include "platform/kernel/processes.h"

namespace inkorder {
namespace {

// What the advisory and its two dialogs share while they run.
struct Advisory {
  HINSTANCE module;
  unsigned flags;
  unsigned access = 0;            // the web access bits, kept as the chosen access
  bool order_from_info = false;   // the ordering information's order button was pressed
};

// Text beyond 511 characters is cut, and a string that is not in the resources leaves the result
// empty.
std::string LoadText(HINSTANCE module, int id) {
  char text[512] = "";
  LoadString(module, static_cast<UINT>(id), text, sizeof text);
  return text;
}

// Off a U.S. English system the button disappears; on one it stays visible and is greyed when
// there is no web access.
void ShowOrderButton(HWND dialog, int id, unsigned access) {
  if (!UsEnglishSystem()) {
    ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    return;
  }
  EnableWindow(GetDlgItem(dialog, id), access != 0);
}

INT_PTR CALLBACK ChoiceProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    const bool use_online_service = IsDlgButtonChecked(dialog, kUseOnlineServiceBox) == BST_CHECKED;
    // Cancel wins over the tick. OK gives kUseOnlineServiceBox when ticked and IDOK when not, so
    // one number carries both the button and the choice.
    EndDialog(dialog, LOWORD(wparam) == IDCANCEL ? IDCANCEL : use_online_service ? kUseOnlineServiceBox : IDOK);
    return TRUE;
  }
  return FALSE;
}

// The online order on the advisory: the way chosen, the page opened, a
// failure told, and the advisory closed with OK.
void Order(HWND advisory, Advisory& state) {
  unsigned way = state.access;
  // Only when both bits are set is there something to choose; a single bit is already the way.
  if (way == (kAccessBrowser | kAccessOnlineService)) {
    const INT_PTR choice =
        DialogBoxParam(state.module, MAKEINTRESOURCE(kChoiceDialog), advisory, ChoiceProc, 0);
    // Cancel ends here, and so does the -1 of a dialog that could not be shown: the advisory stays
    // open and nothing is started.
    if (choice != IDOK && choice != kUseOnlineServiceBox) return;
    way = choice == kUseOnlineServiceBox ? kAccessOnlineService : kAccessBrowser;
  }
  if (way == 0) return;
  const std::string address = LoadText(state.module, kStrOrderAddress);
  if (way == kAccessOnlineService) {
    if (!OpenInOnlineService(OnlineServiceFolder(), address))
      ShowOrderFailure(advisory, state.module, kStrOnlineServiceFailed, address);
  } else if (!OpenInBrowser(advisory, address)) {
    ShowOrderFailure(advisory, state.module, kStrBrowserFailed, address);
  }
  // Reached after a failure too, so IDOK means that an order was tried, not that a page opened.
  EndDialog(advisory, IDOK);
}

INT_PTR CALLBACK OrderingProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null for messages that arrive before WM_INITDIALOG has stored the pointer, which is why that
  // case reads lparam instead.
  auto* state = reinterpret_cast<Advisory*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lparam);
      ShowOrderButton(dialog, kOrderingOrderButton, reinterpret_cast<Advisory*>(lparam)->access);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kOrderingOrderButton:
          // Only noted here: Order closes the advisory, which owns this dialog, so it has to wait
          // until this one has ended.
          state->order_from_info = true;
          EndDialog(dialog, IDOK);
          return TRUE;
        case kSuppliesTourButton:
          WinExec("qxmedia05.exe", SW_SHOWNORMAL);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, LOWORD(wparam));
          return TRUE;
      }
  }
  return FALSE;
}

// Only the black bit changes the picture: flags 0 and 2 hide and grey the black cartridge's
// controls, flags 1 and 3 leave them as the resource has them.
void InitAdvisory(HWND dialog, Advisory& state) {
  if (!(state.flags & kLowInkBlack)) {
    ShowWindow(GetDlgItem(dialog, kBlackPicture), SW_HIDE);
    for (int id : {kBlackGroup, kBlackPartLabel, kBlackPartNumbers}) EnableWindow(GetDlgItem(dialog, id), FALSE);
  }
  state.access = WebAccess();
  ShowOrderButton(dialog, kAdvisoryOrderButton, state.access);
}

INT_PTR CALLBACK AdvisoryProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = reinterpret_cast<Advisory*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lparam);
      InitAdvisory(dialog, *reinterpret_cast<Advisory*>(lparam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kOrderingInfoButton:
          // Clears an earlier press. After an order whose choice was cancelled, the flag would
          // still be set, and closing the reopened information with OK would order.
          state->order_from_info = false;
          DialogBoxParam(state->module, MAKEINTRESOURCE(kOrderingDialog), dialog, OrderingProc,
                         reinterpret_cast<LPARAM>(state));
          if (state->order_from_info) Order(dialog, *state);
          return TRUE;
        case kAdvisoryOrderButton:
          Order(dialog, *state);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
  }
  return FALSE;
}

}  // namespace

INT_PTR RunAdvisory(HINSTANCE module, unsigned flags) {
  // The state can live on the stack because DialogBoxParam returns only after the advisory has
  // ended.
  Advisory state{module, flags};
  return DialogBoxParam(module, MAKEINTRESOURCE(kAdvisoryDialog), nullptr, AdvisoryProc,
                        reinterpret_cast<LPARAM>(&state));
}

}  // namespace inkorder
