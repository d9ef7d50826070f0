// The reschedule dialog of the fax log program: the address book's date and
// time dialog under a client of its own. Compiled with the scheduling, the
// part of the library that calls the address book.
#include "fax/addressbook/dialcard.h"
#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxflow/logs/log_client.h"

extern "C" LONG FCLogDisplayRescheduleDialog(DWORD, HWND parent, DWORD initial_time, DWORD* chosen) {
  if (chosen) *chosen = 0;
  if (!chosen) return kFCLogBadArgument;
  DWORD client = abpRegisterClient(faxflow::kFaxLogClientName);
  if (!client) return kFCLogNoDialog;
  DWORD time = 0;
  LONG shown = abpDateTimeDisplayDialog(client, 0, initial_time, parent, &time);
  abpUnregisterClient(client);
  if (static_cast<SHORT>(shown) != 0) return kFCLogNoDialog;
  *chosen = time;
  return 0;
}
