// Which mail clients the user's system has, and which one the suite mails
// scans through: any MAPI client, or America Online 3.0, 4.0 or 5.0.
#pragma once

#include "platform/windows.h"

// The e-mail methods GetEmailMethod answers.
inline constexpr int kEmailNone = 0;
inline constexpr int kEmailMapi = 1;
inline constexpr int kEmailAol30 = 2;
inline constexpr int kEmailAol40 = 3;
inline constexpr int kEmailAol50 = 4;

// The America Online client's folder (registry value "AppPath"), `*size`
// bytes of room; TRUE when it was read.
BOOL GetAolAppPath(LPSTR buffer, LPDWORD size);
// TRUE when "aol.exe" in that folder exists and its "FileVersion" begins
// "3.00" ("4.00", "5.00").
BOOL IsAol30Installed();
BOOL IsAol40Installed();
BOOL IsAol50Installed();
BOOL IsAolInstalled();
// TRUE when the product INI's [EmailScan] "AolEnable" is not 0.
BOOL IsAolEmailEnabled();
// TRUE when WIN.INI's [MAIL] "MAPI" is not 0 and MAPI32.DLL is on the
// default search path.
BOOL IsMapiAvailable();
// The method: with MAPI and an allowed, installed America Online both
// usable, the default device's [ScanToEmail] "Client" 0 prefers MAPI.
int GetEmailMethod();
