#include "scan/twainshim/dialog_record.h"

namespace twainshim {

DialogRecord* StartRecord(HWND dialog, LPARAM record) {
  auto* original = reinterpret_cast<LocateRecord*>(record);
  auto* kept = new DialogRecord{original, *original};
  SetWindowLongPtr(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(kept));
  return kept;
}

DialogRecord* RecordOf(HWND dialog) { return reinterpret_cast<DialogRecord*>(GetWindowLongPtr(dialog, DWLP_USER)); }

void ForgetRecord(HWND dialog) {
  delete RecordOf(dialog);
  SetWindowLongPtr(dialog, DWLP_USER, 0);
}

void EndWithRecord(HWND dialog, INT_PTR result) {
  DialogRecord* kept = RecordOf(dialog);
  if (kept && result == IDOK) *kept->original = kept->copy;
  SetWindowLongPtr(dialog, DWLP_USER, 0);
  delete kept;
  EndDialog(dialog, result);
}

INT_PTR RecordDialogProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam, ShowRecordProc show,
                         RecordCommandProc command) {
  if (msg == WM_INITDIALOG) {
    show(dialog, StartRecord(dialog, lparam)->copy);
    return TRUE;
  }
  if (msg == WM_DESTROY) {
    ForgetRecord(dialog);
    return FALSE;
  }
  DialogRecord* kept = RecordOf(dialog);
  if (msg != WM_COMMAND || !kept) return FALSE;
  WORD id = LOWORD(wparam);
  if (id == IDCANCEL) {
    EndWithRecord(dialog, IDCANCEL);
    return TRUE;
  }
  return command(dialog, id, kept->copy) ? TRUE : FALSE;
}

}  // namespace twainshim
