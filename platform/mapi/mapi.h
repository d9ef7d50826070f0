// Simple MAPI as a mail client's "MAPI32.DLL" offers it to programs: the
// message, recipient and attachment records, the flags and the result codes
// of MAPISendMail, MAPILogon and MAPILogoff. The records are native ones of
// the calling process (the module runs in it); nothing here crosses a
// process or reaches a file as it is laid out.
#pragma once

#include "platform/base/wintypes.h"

using LHANDLE = ULONG_PTR;
using LPLHANDLE = LHANDLE*;
using FLAGS = ULONG;

inline constexpr ULONG SUCCESS_SUCCESS = 0;
inline constexpr ULONG MAPI_USER_ABORT = 1;
inline constexpr ULONG MAPI_E_FAILURE = 2;
inline constexpr ULONG MAPI_E_LOGIN_FAILURE = 3;
inline constexpr ULONG MAPI_E_INSUFFICIENT_MEMORY = 5;
inline constexpr ULONG MAPI_E_ATTACHMENT_NOT_FOUND = 11;
inline constexpr ULONG MAPI_E_ATTACHMENT_OPEN_FAILURE = 12;
inline constexpr ULONG MAPI_E_BAD_RECIPTYPE = 15;

inline constexpr FLAGS MAPI_LOGON_UI = 0x00000001;
inline constexpr FLAGS MAPI_NEW_SESSION = 0x00000002;
inline constexpr FLAGS MAPI_DIALOG = 0x00000008;

inline constexpr ULONG MAPI_ORIG = 0;
inline constexpr ULONG MAPI_TO = 1;
inline constexpr ULONG MAPI_CC = 2;
inline constexpr ULONG MAPI_BCC = 3;

struct MapiRecipDesc {
  ULONG ulReserved;
  ULONG ulRecipClass;  // MAPI_ORIG, MAPI_TO, MAPI_CC, MAPI_BCC
  LPSTR lpszName;
  LPSTR lpszAddress;  // "SMTP:name@host" or null
  ULONG ulEIDSize;
  LPVOID lpEntryID;
};
using lpMapiRecipDesc = MapiRecipDesc*;

struct MapiFileDesc {
  ULONG ulReserved;
  ULONG flFlags;
  ULONG nPosition;      // where in the text the attachment stands; -1 for none
  LPSTR lpszPathName;   // the file sent
  LPSTR lpszFileName;   // the name the recipient sees; null: the path's own
  LPVOID lpFileType;
};
using lpMapiFileDesc = MapiFileDesc*;

struct MapiMessage {
  ULONG ulReserved;
  LPSTR lpszSubject;
  LPSTR lpszNoteText;
  LPSTR lpszMessageType;
  LPSTR lpszDateReceived;
  LPSTR lpszConversationID;
  FLAGS flFlags;
  lpMapiRecipDesc lpOriginator;
  ULONG nRecipCount;
  lpMapiRecipDesc lpRecips;
  ULONG nFileCount;
  lpMapiFileDesc lpFiles;
};
using lpMapiMessage = MapiMessage*;

// The module's entry points, as GetProcAddress hands them out.
using LPMAPISENDMAIL = ULONG(WINAPI*)(LHANDLE session, ULONG_PTR ui_param, lpMapiMessage message, FLAGS flags,
                                      ULONG reserved);
using LPMAPILOGON = ULONG(WINAPI*)(ULONG_PTR ui_param, LPSTR profile, LPSTR password, FLAGS flags, ULONG reserved,
                                   LPLHANDLE session);
using LPMAPILOGOFF = ULONG(WINAPI*)(LHANDLE session, ULONG_PTR ui_param, FLAGS flags, ULONG reserved);
