// mgmtio: management objects of the device, addressed by object identifier
// bytes (1.1.3.2 is the bytes 1, 1, 3, 2): read, set, and change reports.
// Every call goes to the root's simulated device (started on demand).
//
// A registration is a number of the device, valid in every process of the
// root, and ends with PMLUnRegister, with the process that made it, or with
// the link (unplugging). Its notification message is posted to its window
// from a thread of the transport: lParam low word kPmlReportsPending when
// change reports wait to be read with PMLReadTrap, kPmlLinkLost when the
// device went away (the registration is dead from then on).
//
// Values: numbers (types 1, 2, 8) in host byte order, 1, 2 or 4 bytes when
// set and 4 bytes (cut to the capacity) when read; strings with the two-byte
// prefix 0x00 0x0E and no terminating zero, both ways; binary values as they
// are. A read or a report copies at most the capacity and answers or reports
// the bytes copied. A set answers the length of the value the device holds
// afterwards and copies that value (at most the reply capacity) as the reply.
//
// Change reports: a registration that enabled notification for an object
// gets one report (with its tag and the new value) whenever the device
// changes the object, or another registration sets it; a registration's own
// sets raise no report for itself.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

#ifdef MGMTIO_EXPORTS
#define MGMTIO_API LUMARO_EXPORT
#else
#define MGMTIO_API
#endif

// Failure codes, in the order of the management-object library's error texts.
inline constexpr LONG kPmlBadPort = -1;
inline constexpr LONG kPmlProtocol = -2;
inline constexpr LONG kPmlBadArguments = -3;
inline constexpr LONG kPmlOpenFailed = -4;
inline constexpr LONG kPmlMemory = -5;
inline constexpr LONG kPmlNotFound = -6;
inline constexpr LONG kPmlBufferTooSmall = -7;
inline constexpr LONG kPmlTimeout = -8;
inline constexpr LONG kPmlCommunication = -9;
inline constexpr LONG kPmlLinkDisconnect = -10;
inline constexpr LONG kPmlInternal = -11;
inline constexpr LONG kPmlNotNow = -12;  // the device is busy
inline constexpr LONG kPmlNotSupported = -13;
inline constexpr LONG kPmlUnknownRequest = -14;
inline constexpr LONG kPmlOverflow = -15;
inline constexpr LONG kPmlExecution = -16;
inline constexpr LONG kPmlBadValue = -17;
inline constexpr LONG kPmlPastEnd = -18;
inline constexpr LONG kPmlSyntax = -19;
inline constexpr LONG kPmlBadIdentifier = -20;
inline constexpr LONG kPmlBadType = -21;
inline constexpr LONG kPmlBadSize = -22;

// Notification codes (the low word of lParam).
inline constexpr WORD kPmlReportsPending = 0;
inline constexpr WORD kPmlLinkLost = 1;

// Value types.
inline constexpr BYTE kPmlEnumeration = 1;
inline constexpr BYTE kPmlInteger = 2;
inline constexpr BYTE kPmlString = 4;
inline constexpr BYTE kPmlBinary = 5;
inline constexpr BYTE kPmlCollection = 8;

// The longest object identifier, in bytes.
inline constexpr DWORD kPmlMaxIdentifier = 32;

extern "C" {

// Registers with the device on the port in the low 8 bits of `port`; the
// reserved value is not used. Answers 0 and writes *registration.
MGMTIO_API LONG PMLRegister(DWORD port, HWND window, UINT message, DWORD reserved, DWORD* registration);
MGMTIO_API LONG PMLUnRegister(DWORD registration);
// `type` (may be null) receives the device's value type, *length (may be
// null) the bytes copied, which is also the answer.
MGMTIO_API LONG PMLGetObjectValue(DWORD registration, const BYTE* identifier, DWORD identifier_length, BYTE* value,
                                  DWORD capacity, BYTE* type, DWORD* length);
MGMTIO_API LONG PMLSetObjectValue(DWORD registration, const BYTE* identifier, DWORD identifier_length,
                                  const BYTE* value, BYTE type, DWORD value_length, BYTE* reply,
                                  DWORD reply_capacity, DWORD* reply_length);
// Takes the oldest pending report: answers 1 with its tag, value, length
// and type, or 0 when none is pending.
MGMTIO_API LONG PMLReadTrap(DWORD registration, WORD* tag, BYTE* value, DWORD capacity, DWORD* length, BYTE* type);
MGMTIO_API LONG PMLEnableNotification(DWORD registration, const BYTE* identifier, DWORD identifier_length, WORD tag);
MGMTIO_API LONG PMLDisableNotification(DWORD registration, const BYTE* identifier, DWORD identifier_length);

}  // extern "C"
