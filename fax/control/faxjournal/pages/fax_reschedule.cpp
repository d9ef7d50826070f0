// The reschedule dialog's entry. The fax log library does not carry its
// date and time dialog yet; until it does, no new time is ever chosen.
#include "fax/control/faxjournal/pages/fax_reschedule.h"

namespace faxjournal {
namespace {

constexpr LONG kDialogNotShown = -13;

LONG NoDialog(HWND, DWORD, DWORD*) { return kDialogNotShown; }

RescheduleDialogCall g_call = NoDialog;

}  // namespace

LONG DisplayRescheduleDialog(HWND parent, DWORD time, DWORD* chosen) { return g_call(parent, time, chosen); }

void SetRescheduleDialogCall(RescheduleDialogCall call) { g_call = call ? call : NoDialog; }

}  // namespace faxjournal
