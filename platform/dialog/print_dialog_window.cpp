// The print dialog as a window of its own, for a caller that hooks it
// (PD_ENABLEPRINTHOOK) while no print-dialog responder answers for the
// process: the printers in a drop-down list, the range (All, Selection,
// Pages with from and to), the copies, OK and Cancel. The hook sees every
// message first, WM_INITDIALOG with the record in lParam once the controls
// are filled, so a caller can retitle or change the window; the modal
// responder plays the person on it.
#include <cstdio>
#include <cstdlib>

#include "platform/dialog/dialog.h"
#include "platform/dialog/template_item.h"
#include "platform/dialog/print_dialog.h"

namespace lumaro::dialog {
namespace {

struct WindowState {
  const PrintDialogQuestion* question;
  LPPRINTHOOKPROC hook;
  LPARAM record;
  PrintDialogChoice choice;
};

constexpr auto Item = TemplateItem;

DialogTemplate PrintTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.cx = 260;
  t.cy = 150;
  t.caption = "Print";
  constexpr std::uint16_t kNoId = 0xFFFF;
  t.items = {
      Item(BS_GROUPBOX, 6, 4, 248, 36, kNoId, "Button", "Printer"),
      Item(0, 14, 20, 30, 8, kNoId, "Static", "&Name:"),
      Item(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 48, 18, 198, 80, kPrintPrinterCombo, "ComboBox", ""),
      Item(BS_GROUPBOX, 6, 46, 140, 74, kNoId, "Button", "Print range"),
      Item(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 60, 60, 10, kPrintRangeAll, "Button", "&All"),
      Item(BS_AUTORADIOBUTTON, 14, 74, 60, 10, kPrintRangeSelection, "Button", "&Selection"),
      Item(BS_AUTORADIOBUTTON, 14, 88, 40, 10, kPrintRangePages, "Button", "&Pages"),
      Item(0, 22, 104, 20, 8, kPrintFromLabel, "Static", "&from:"),
      Item(WS_BORDER | WS_TABSTOP | ES_NUMBER, 44, 102, 30, 12, kPrintFromEdit, "Edit", ""),
      Item(0, 80, 104, 12, 8, kPrintToLabel, "Static", "&to:"),
      Item(WS_BORDER | WS_TABSTOP | ES_NUMBER, 94, 102, 30, 12, kPrintToEdit, "Edit", ""),
      Item(BS_GROUPBOX, 152, 46, 102, 74, kNoId, "Button", "Copies"),
      Item(0, 160, 62, 60, 8, kNoId, "Static", "Number of &copies:"),
      Item(WS_BORDER | WS_TABSTOP | ES_NUMBER, 222, 60, 24, 12, kPrintCopiesEdit, "Edit", ""),
      Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 128, 54, 14, IDOK, "Button", "OK"),
      Item(WS_TABSTOP, 200, 128, 54, 14, IDCANCEL, "Button", "Cancel"),
  };
  return t;
}

void SetNumber(HWND dialog, int id, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  SetDlgItemText(dialog, id, text);
}

int Number(HWND dialog, int id) {
  char text[16] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return std::atoi(text);
}

void Fill(HWND dialog, const PrintDialogQuestion& q) {
  HWND combo = GetDlgItem(dialog, kPrintPrinterCombo);
  for (const std::string& name : q.printers) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(q.printer.c_str()));
  int range = (q.flags & PD_PAGENUMS) ? kPrintRangePages : (q.flags & PD_SELECTION) ? kPrintRangeSelection : kPrintRangeAll;
  CheckRadioButton(dialog, kPrintRangeAll, kPrintRangePages, range);
  if (q.flags & PD_NOSELECTION) EnableWindow(GetDlgItem(dialog, kPrintRangeSelection), FALSE);
  if (q.flags & PD_NOPAGENUMS) {
    for (int id : {kPrintRangePages, kPrintFromLabel, kPrintFromEdit, kPrintToLabel, kPrintToEdit})
      ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  }
  SetNumber(dialog, kPrintFromEdit, q.from_page);
  SetNumber(dialog, kPrintToEdit, q.to_page);
  SetNumber(dialog, kPrintCopiesEdit, q.copies);
}

PrintDialogChoice Read(HWND dialog) {
  PrintDialogChoice c;
  char name[260] = "";
  GetDlgItemText(dialog, kPrintPrinterCombo, name, sizeof name);
  c.printer = name;
  if (IsDlgButtonChecked(dialog, kPrintRangeSelection) == BST_CHECKED) c.range = PD_SELECTION;
  if (IsDlgButtonChecked(dialog, kPrintRangePages) == BST_CHECKED) c.range = PD_PAGENUMS;
  c.from_page = static_cast<WORD>(Number(dialog, kPrintFromEdit));
  c.to_page = static_cast<WORD>(Number(dialog, kPrintToEdit));
  c.copies = static_cast<WORD>(Number(dialog, kPrintCopiesEdit));
  return c;
}

INT_PTR CALLBACK PrintWindowProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) SetWindowLongPtr(dialog, DWLP_USER, lparam);
  auto* s = reinterpret_cast<WindowState*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (!s) return FALSE;
  if (msg == WM_INITDIALOG) {
    Fill(dialog, *s->question);
    if (s->hook) s->hook(dialog, WM_INITDIALOG, 0, s->record);
    return TRUE;
  }
  if (s->hook) {
    if (UINT_PTR handled = s->hook(dialog, msg, wparam, lparam)) return static_cast<INT_PTR>(handled);
  }
  if (msg == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    if (LOWORD(wparam) == IDOK) s->choice = Read(dialog);
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

std::optional<PrintDialogChoice> ShowPrintDialogWindow(const PrintDialogQuestion& question, LPPRINTHOOKPROC hook,
                                                       LPARAM record) {
  WindowState state{&question, hook, record, {}};
  DialogTemplate t = PrintTemplate();
  INT_PTR result = DialogBoxIndirectParam(HINSTANCE(), &t, question.owner, PrintWindowProc,
                                          reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return std::nullopt;
  return state.choice;
}

}  // namespace lumaro::dialog
