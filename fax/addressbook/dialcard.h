// The address book library's exports: clients register, run the phone book
// and send-fax dialogs through their client handle, and unregister.
// Results are signed 16-bit codes, answered sign-extended: 0 success, -1 a
// dialog could not be created, -2 a bad argument or client, -3 cancelled,
// -9 the state could not be saved.
#pragma once

#include "platform/windows.h"

#ifdef DIALCARD_EXPORTS
#define DIALCARD_API LUMARO_EXPORT
#else
#define DIALCARD_API
#endif

inline constexpr LONG kAbpOk = 0;
inline constexpr LONG kAbpNotCreated = -1;
inline constexpr LONG kAbpBadArgument = -2;
inline constexpr LONG kAbpCancelled = -3;
inline constexpr LONG kAbpSaveFailed = -9;

extern "C" {

// A client handle (a block of the library's shared area, valid in every
// process), or 0 when the record or its device-interface client could not
// be had.
DIALCARD_API DWORD abpRegisterClient(LPCSTR name);
DIALCARD_API LONG abpUnregisterClient(DWORD client);
// The send-later dialog, modal: 0 and the chosen time (seconds since 1970)
// in *time_out after OK, -3 (time 0) after any other end, -2 for a bad client
// or a null out pointer, -1 when the dialog could not be made. *time_out is
// set to 0 first whenever the pointer is not null. Device 0 is the default.
DIALCARD_API LONG abpDateTimeDisplayDialog(DWORD client, DWORD device, DWORD initial_time, HWND parent,
                                           DWORD* time_out);

// The phone book window, modal: its result (1 "Close", 2 Cancel), -1 when it
// could not be made, -2 for a bad client. Device 0 is the default.
DIALCARD_API LONG abpPhonebookModalDialog(DWORD client, HWND parent, DWORD device, DWORD start_option);

}  // extern "C"
