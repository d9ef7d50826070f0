// What a dialog of the redirector keeps while it is open: the caller's
// record, handed back on OK, and the copy the dialog edits.
#pragma once

#include "platform/windows.h"
#include "scan/twainshim/source_locate.h"

namespace twainshim {

struct DialogRecord {
  LocateRecord* original;
  LocateRecord copy;
};

// Made at WM_INITDIALOG from the caller's record, kept in DWLP_USER, freed by
// EndWithRecord.
DialogRecord* StartRecord(HWND dialog, LPARAM record);
DialogRecord* RecordOf(HWND dialog);
// Frees what is kept of a dialog that ends without EndWithRecord.
void ForgetRecord(HWND dialog);
// Ends the dialog; with IDOK the copy goes back to the caller first.
void EndWithRecord(HWND dialog, INT_PTR result);

// The procedure both dialogs share: the record kept from WM_INITDIALOG
// (then `show` fills the controls) to WM_DESTROY, Cancel ending without it,
// and every other command handed to `command` (true when it took it).
using ShowRecordProc = void (*)(HWND dialog, const LocateRecord& record);
using RecordCommandProc = bool (*)(HWND dialog, WORD id, LocateRecord& record);
INT_PTR RecordDialogProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam, ShowRecordProc show,
                         RecordCommandProc command);

}  // namespace twainshim
