// The DDE management library between processes of one root: client and
// server instances, string and data handles, a server's service names, and
// conversations that carry execute transactions.
//
// Handles (HCONV, HSZ, HDDEDATA) are values of the calling process; what
// crosses to a server is copied bytes, sent to the server instance's window.
// Only XTYP_EXECUTE transactions are carried (synchronous, with a time-out
// on the root clock); requests, pokes, advise loops and asynchronous
// transactions are left out.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/user/input.h"  // CF_TEXT

struct HCONV__;
struct HSZ__;
struct HDDEDATA__;
using HCONV = HCONV__*;
using HSZ = HSZ__*;
using HDDEDATA = HDDEDATA__*;

struct CONVCONTEXT;  // never read: conversations take the default context

using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                 ULONG_PTR data1, ULONG_PTR data2);

inline constexpr DWORD APPCLASS_STANDARD = 0x00000000;
inline constexpr DWORD APPCMD_CLIENTONLY = 0x00000010;
inline constexpr int CP_WINANSI = 1004;


inline constexpr UINT DNS_REGISTER = 0x0001;
inline constexpr UINT DNS_UNREGISTER = 0x0002;

inline constexpr UINT XCLASS_BOOL = 0x1000;
inline constexpr UINT XCLASS_FLAGS = 0x4000;
inline constexpr UINT XCLASS_NOTIFICATION = 0x8000;
inline constexpr UINT XTYPF_NOBLOCK = 0x0002;
inline constexpr UINT XTYP_CONNECT = 0x0060 | XCLASS_BOOL | XTYPF_NOBLOCK;
inline constexpr UINT XTYP_CONNECT_CONFIRM = 0x0070 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK;
inline constexpr UINT XTYP_DISCONNECT = 0x00C0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK;
inline constexpr UINT XTYP_EXECUTE = 0x0050 | XCLASS_FLAGS;

inline constexpr UINT DDE_FACK = 0x8000;
inline constexpr UINT DDE_FBUSY = 0x4000;
inline constexpr UINT DDE_FNOTPROCESSED = 0x0000;

inline constexpr UINT DMLERR_NO_ERROR = 0;
inline constexpr UINT DMLERR_BUSY = 0x4001;
inline constexpr UINT DMLERR_DLL_NOT_INITIALIZED = 0x4003;
inline constexpr UINT DMLERR_EXECACKTIMEOUT = 0x4005;
inline constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
inline constexpr UINT DMLERR_MEMORY_ERROR = 0x4008;
inline constexpr UINT DMLERR_NO_CONV_ESTABLISHED = 0x400A;
inline constexpr UINT DMLERR_NOTPROCESSED = 0x4009;
inline constexpr UINT DMLERR_SYS_ERROR = 0x400F;
inline constexpr UINT DMLERR_UNFOUND_QUEUE_ID = 0x4011;

// A server instance (without APPCMD_CLIENTONLY) gets a window of the calling
// thread, which must dispatch messages for its callback to be called.
PLATFORM_API UINT DdeInitialize(LPDWORD instance, PFNCALLBACK callback, DWORD command, DWORD reserved);
// Ends the instance's conversations, withdraws its service names.
PLATFORM_API BOOL DdeUninitialize(DWORD instance);
PLATFORM_API UINT DdeGetLastError(DWORD instance);

PLATFORM_API HSZ DdeCreateStringHandle(DWORD instance, LPCSTR text, int code_page);
PLATFORM_API BOOL DdeFreeStringHandle(DWORD instance, HSZ hsz);
// The text's length; copies at most size - 1 bytes and a terminator.
PLATFORM_API DWORD DdeQueryString(DWORD instance, HSZ hsz, LPSTR buffer, DWORD size, int code_page);
// 0 when equal without regard to case.
PLATFORM_API int DdeCmpStringHandles(HSZ a, HSZ b);

PLATFORM_API HDDEDATA DdeCreateDataHandle(DWORD instance, const BYTE* source, DWORD size, DWORD offset, HSZ item,
                                          UINT format, UINT command);
// Copies at most `size` bytes from `offset`; with a null buffer, the data's size.
PLATFORM_API DWORD DdeGetData(HDDEDATA data, LPBYTE buffer, DWORD size, DWORD offset);
PLATFORM_API BOOL DdeFreeDataHandle(HDDEDATA data);

// Registers (DNS_REGISTER) or withdraws a server's service name in the
// root's service table, with the instance's window.
PLATFORM_API HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ reserved, UINT command);

// The server's callback sees XTYP_CONNECT (and may refuse) and then
// XTYP_CONNECT_CONFIRM. Null with DMLERR_NO_CONV_ESTABLISHED.
PLATFORM_API HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, CONVCONTEXT* context);
PLATFORM_API BOOL DdeDisconnect(HCONV conversation);

// XTYP_EXECUTE only: the data by pointer and length, or a data handle with
// length 0xFFFFFFFF (the handle is freed by the call). Non-zero for
// DDE_FACK; else 0 with the last error DMLERR_NOTPROCESSED (DMLERR_BUSY for
// DDE_FBUSY), or DMLERR_EXECACKTIMEOUT when the time-out (root clock) passed
// or the server is gone.
PLATFORM_API HDDEDATA DdeClientTransaction(LPBYTE data, DWORD size, HCONV conversation, HSZ item, UINT format,
                                           UINT type, DWORD timeout_ms, LPDWORD result);
