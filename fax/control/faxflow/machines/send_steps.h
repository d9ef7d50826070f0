// The send machine's common steps, shared by its states.
#pragma once

#include "fax/control/faxflow/machines/fctl_section.h"

namespace faxflow {

SendMachineState& Send();
void SetSendState(SendState state);
// Ready or Off, as a step leaves the machine.
enum class After { kOff, kReady };

void Reset(After after);
void Finish(LONG result, bool with_time, After after);
void Undo(After after);
void Activate();
// Busy (kind 1) or no answer (kind 2).
void Retry(int kind);
void PostSendProgress(DWORD code);
// The poll of state Ready (event 1), and its steps 6 and 7 from the
// blocked-number prompt's Continue.
void Poll();
void DelayOrStart();
void ColourFallback();
// The blocked-number dialog (blocked_dialog.cpp): opened modeless; asked
// to check its time limit on each poll; destroyed by Reset.
HWND OpenBlockedDialog(HWND owner, const char* number);
void CheckBlockedDialogLimit(HWND dialog);
// The colour prompt (colour_dialog.cpp), modal: true when black and white
// was chosen (or the prompt timed out).
bool AskColourFallback(HWND owner);

}  // namespace faxflow
