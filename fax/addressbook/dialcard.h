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

// The send-fax dialog. `options` is the 44-byte AbpSendFaxOptions record
// (send_fax_options.h); `state_path` a file written by abpSendFaxSaveState,
// or null. The dialog handle (*dialog_out, null first) is taken by the
// other calls only while it is live in this process: a null, destroyed or
// foreign handle gets -2, or 0 from the calls that answer a flag or a time.
// Device 0 is the default. "DialogType" 1 of section "SendFax Dialog" gives
// the black-and-white dialog, any other value the colour one.
DIALCARD_API LONG abpSendFaxCreateDialog(DWORD client, HWND parent, const void* options, LPCSTR state_path,
                                         DWORD device, DWORD value, void** dialog_out);
// Modal: 0 after a send command, -3 otherwise.
DIALCARD_API LONG abpSendFaxDisplayDialog(DWORD client, void* dialog);
// 0 none, 1 now, 2 later, 3 preview.
DIALCARD_API LONG abpSendFaxGetType(DWORD client, void* dialog);
DIALCARD_API LONG abpSendFaxGetRecipientCount(DWORD client, void* dialog);
// `record` is an AbpRecipientInfo (recipient_info.h) whose size field says
// 244 or more; recipients count from 1.
DIALCARD_API LONG abpSendFaxGetRecipientInfo(DWORD client, void* dialog, int recipient, void* record);
DIALCARD_API LONG abpSendFaxHasCoverPage(DWORD client, void* dialog, int recipient);
// With a null buffer the size the text needs (its zero byte counted); else
// the text cut into `size` bytes and 0. 0 while no cover page goes.
DIALCARD_API LONG abpSendFaxGetCoverPage(DWORD client, void* dialog, int recipient, LPSTR buffer, int size);
DIALCARD_API LONG abpSendFaxGetSubject(DWORD client, void* dialog, int recipient, LPSTR buffer, int size);
DIALCARD_API LONG abpSendFaxGetNote(DWORD client, void* dialog, int recipient, LPSTR buffer, int size);
// Always 0; the buffer is left alone.
DIALCARD_API LONG abpSendFaxGetPCFileName(DWORD client, void* dialog, LPSTR buffer, int size);
DIALCARD_API LONG abpSendFaxHasPaperDocument(DWORD client, void* dialog);
// Seconds since 1970; 0 unset.
DIALCARD_API DWORD abpSendFaxGetTime(DWORD client, void* dialog);
// Draws recipient n's cover page into `path`. `flag` 0 counts the cover in
// `pages`. `type` 1, 2, 3, 5 (and any other) choose the file type.
DIALCARD_API LONG abpSendFaxCreateCoverPage(DWORD client, void* dialog, int recipient, int pages, WORD flag,
                                            LPCSTR path, int type);
DIALCARD_API LONG abpSendFaxDestroyDialog(DWORD client, void* dialog);
// 0, or -9 when the state could not be written.
DIALCARD_API LONG abpSendFaxSaveState(DWORD client, void* dialog, LPCSTR path);
// The colour dialog's resolution (0-5); -2 for the black-and-white one.
DIALCARD_API LONG abpSendFaxGetFaxResolution(DWORD client, void* dialog);
// 1 for a colour resolution, else 0 (also for the black-and-white dialog).
DIALCARD_API LONG abpSendFaxGetFaxColorFlag(DWORD client, void* dialog);

}  // extern "C"
