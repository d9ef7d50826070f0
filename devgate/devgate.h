// devgate: the device interface library, the suite's only door to the
// device. Twelve modules (Com, MLC, PML, Dev, Parm, FLog, Schd, Prt, UpDn,
// UIM, Stat, Cmd) each hand out a table of their entry points; clients
// register by name from any process and get a handle valid in all of them;
// the device manager program ("devwatch", started hidden on the first
// registration) hosts the background work and ends after the last client.
//
// Results are signed 16-bit codes carried in 32 bits: 0 or more is success,
// negative an error; vdiGetErrorString gives each code's text. Each module
// owns a block of 256 codes: Com from -257, MLC -513, PML -769, Schd -1025,
// Dev -1281, Parm -1537, UpDn -1793, UIM -2049, Stat -2305, FLog -2561 and
// Prt -2817 (a block of 512).
#pragma once

#include <cstddef>

#include "devgate/devgate_api.h"
#include "platform/windows.h"

using VdiError = LONG;
// A client: a block handle of the library's shared area, valid in every
// process; 0 is no client.
using VdiClient = DWORD;
// A print-to-fax job (vdiPrtFaxInit); its fields are the library's.
struct VdiPrtFaxJob;

inline constexpr VdiError kVdiBadClient = -257;        // invalid client handle
inline constexpr VdiError kVdiNoMemory = -262;         // unable to allocate memory
inline constexpr VdiError kVdiManagerNotLoaded = -263; // the manager program could not be started
inline constexpr VdiError kVdiManagerTimeout = -264;   // it did not initialise the library in time
inline constexpr VdiError kVdiBadParameter = -266;     // invalid API parameter
inline constexpr VdiError kVdiWindowGone = -272;       // a needed window was destroyed while yielding
inline constexpr VdiError kVdiUnknownCommand = -274;
inline constexpr VdiError kVdiBadTableSize = -287;     // a function table of the wrong size
inline constexpr VdiError kVdiOffline = -1281;        // the device is off line
inline constexpr VdiError kVdiNoSystemFile = -1289;    // missing system file (no product INI)

// Module indexes of vdiGetFuncPtrs, in the order a broadcast visits them.
enum VdiModuleIndex : WORD {
  kVdiModuleCom = 1,
  kVdiModuleMLC,
  kVdiModulePML,
  kVdiModuleDev,
  kVdiModuleParm,
  kVdiModuleFLog,
  kVdiModuleSchd,
  kVdiModulePrt,
  kVdiModuleUpDn,
  kVdiModuleUIM,
  kVdiModuleStat,
  kVdiModuleCmd,
};
inline constexpr WORD kVdiModuleCount = 12;

// A function table: a size and the module's entry points. The size counts
// what the record held as 32-bit addresses, 2 plus 4 per slot, and is kept
// as the table's version tag; the slots are native addresses. Callers make
// the record of their module's slot count (VdiFuncTableOf<10> for Com) and
// set `size` to VdiFuncTableSize of that count; a module whose table lists
// one empty slot still answers size 6.
struct VdiFuncTable {
  SHORT size;
};
template <std::size_t Slots>
struct VdiFuncTableOf : VdiFuncTable {
  FARPROC slot[Slots];
};
constexpr SHORT VdiFuncTableSize(std::size_t slots) { return static_cast<SHORT>(2 + 4 * slots); }

// A status record: the last result of a client or device, with its time
// (seconds since 1970) and its text cut to 79 characters. 92 bytes.
struct VdiStatusRecord {
  LONG code;
  LONG value;
  LONG time;
  CHAR text[80];
};
static_assert(sizeof(VdiStatusRecord) == 92);

// What vdiGetClientInfo fills: an interface record laid out without gaps.
inline constexpr WORD kVdiClientInfoSize = 900;
#pragma pack(push, 1)
struct VdiClientInfo {
  WORD size;                // the caller sets kVdiClientInfoSize
  DWORD device;             // the client's device number
  BYTE device_record[802];  // its device record from the capability block on
  VdiStatusRecord status;   // the client's status record
};
#pragma pack(pop)
static_assert(sizeof(VdiClientInfo) == 900);
// Within the record: the client's open channel and management-object
// registration, written over the copied device data.
inline constexpr std::size_t kVdiClientInfoChannel = 380;
inline constexpr std::size_t kVdiClientInfoRegistration = 384;

// Messages to the manager program's window. WM_VDI_USEAGECOUNT: wParam the
// shutdown delay in timer ticks, lParam low word the client count before the
// change and high word after it. kVdiManagerDialog: lParam a modeless dialog
// whose keyboard messages the manager's loop passes to it (0: none).
inline constexpr UINT WM_VDI_USEAGECOUNT = 1124;
inline constexpr UINT kVdiManagerDialog = 1129;

// A management object's entry in the library's table (vdiPMLGetOIInfo):
// 17 bytes without gaps, little-endian. `identifier` holds the object
// identifier's components as bytes, ended by a zero byte.
#pragma pack(push, 1)
struct PmlObjectEntry {
  WORD index;
  WORD flags;
  WORD size;  // the value's size: a binary object's, a string's longest, 2 or 4 for numbers
  BYTE type;  // PmlValueType
  BYTE identifier[10];
};
#pragma pack(pop)
static_assert(sizeof(PmlObjectEntry) == 17);

// Value types of management objects.
enum PmlValueType : BYTE {
  kPmlValueEnumeration = 1,
  kPmlValueInteger = 2,
  kPmlValueString = 4,
  kPmlValueBinary = 5,
  kPmlValueCollection = 8,
};

// A resolution object (65, 90, 129) in host order; the device holds each
// word most significant byte first.
struct PmlResolution {
  WORD horizontal;
  WORD reserved1;  // callers set 0
  WORD vertical;
  WORD reserved2;  // callers set 0
};

// The device ID's field record: entry k + 1 the position of key k's value
// in the parsed text (MFG, MDL, CMD, "   ", CLASS, DESCRIPTION, REV,
// STATUS), -1 when missing; entry 0 is left alone.
using VdiDeviceIdFields = SHORT[9];


// Command requests: a request record handed to the manager program as
// copied data (WM_COPYDATA with the tag kVdiCmdRequestTag), so that the work
// runs in that long-lived process. The packet (VdiCmdRequest), little-endian:
//   0 u16 header size, always 6     2 u16 offset of the argument record
//   4 u16 argument length           6 name field: a named command's text with
//     its zero (at least 2 bytes), or a zero byte and the command number
//   then the argument record, byte for byte, and for command 4 its extra data.
struct VdiCmdRequest {
  static constexpr std::size_t kHeaderSizeAt = 0;
  static constexpr std::size_t kArgumentOffsetAt = 2;
  static constexpr std::size_t kArgumentLengthAt = 4;
  static constexpr std::size_t kNameAt = 6;
  static constexpr WORD kHeaderSize = 6;
};
inline constexpr DWORD kVdiCmdRequestTag = 0xFFF00000;

// The numbered commands (VdiCommand) and the length of each one's record.
enum VdiCommand : WORD {
  kVdiCmdFaxScan = 1,     // fax scan from the document feeder, 296 bytes
  kVdiCmdShellStart = 2,  // start a program or open a document, 904 bytes
  kVdiCmdDeviceCopy = 3,  // a PC-assisted copy the device asked for, 24 bytes
  kVdiCmdScan = 4,        // a scan reported to a module's entry, 660 bytes and extra data
  kVdiCmdFaxPrint = 5,    // a fax print job, laid out as command 4's record
};
inline constexpr WORD kVdiFaxScanRecordSize = 296;
inline constexpr WORD kVdiShellStartRecordSize = 904;
inline constexpr WORD kVdiCopySettingsSize = 24;
inline constexpr WORD kVdiScanJobRecordSize = 660;
// In command 4's record: bytes 8 to 11 are an address that never leaves a
// process, so the caller leaves them 0 and places the extra data directly
// after the record; the u16 at 12 is its length.
inline constexpr std::size_t kVdiScanJobExtraAddressAt = 8;
inline constexpr std::size_t kVdiScanJobExtraLengthAt = 12;

// The port test's record, handed to the caller's callback (never leaves
// the process): phase 0 start, 1 before a write, 2 after a read, 3 end
// (only when the callback supplied both buffers); the pattern kind (pass
// number modulo 4); the length (256); the two buffers; the caller's value.
struct VdiPortTest {
  WORD phase;
  WORD kind;
  LONG length;
  BYTE* write;
  BYTE* read;
  DWORD user;
};
// Answers the "go on" flag at phases 0 and 1; may fill both buffers at 0.
using VdiPortTestCallback = BOOL (*)(VdiPortTest* test);

// A speed dial of the exported functions, without gaps: the number is text
// when `digits` is 0, else that many digit codes.
#pragma pack(push, 1)
struct VdiDialCode {
  WORD entry;
  LONG tag;  // 0 taken from the device, -1 deleted, else the caller's
  CHAR name[17];
  BYTE digits;
  BYTE number[51];
};
#pragma pack(pop)
static_assert(sizeof(VdiDialCode) == 75);

// A list record (ParmList): version 2, 0, the entry count and size, then
// the entries packed. The blocked fax numbers: room for 10 entries of 51
// bytes, `count` of them filled from the front.
#pragma pack(push, 1)
struct ParmListHeader {
  BYTE version;
  BYTE reserved;
  SHORT count;
  SHORT size;
};
struct JunkFaxList {
  ParmListHeader header;
  CHAR number[10][51];
};
#pragma pack(pop)
static_assert(sizeof(JunkFaxList) == 516);

// A fax forwarding time: six numbers as "StartTime" and "StopTime" hold them.
struct FaxForwardTime {
  WORD value[6];
};

// The out-argument of the whole-list readers: the section's "LastUpdate"
// (0 when none was read) and a movable global block holding a list record,
// or null; the caller frees the block.
struct ParmListHolder {
  DWORD last_update;
  HGLOBAL block;
};

// Transfer sessions. A session handle is the session window's handle.
// Upload request: the output path (empty for configuration uploads), the
// page limit (0 or above 150: 150), the output format, and for
// configuration uploads the caller's slot that receives the uploaded block
// (a movable global block holding a list record, the caller's to free).
struct UpDnUploadParms {
  char path[280];
  SHORT maxPages;
  WORD reserved;
  WORD outputFormat;
  HGLOBAL* resultSlot;
};
// Download request: the block (the engine writes the type's), the fax
// options, the source path, the dial string, the fax resolution code, the
// data of a configuration download and its size, the colour mode.
struct UpDnDownloadParms {
  WORD block;
  BYTE faxOption;
  BYTE faxOption2;
  char path[280];
  char dial[51];
  DWORD faxOption3;
  DWORD resolution;
  DWORD dataSize;
  const void* data;
  DWORD colourMode;
};
// Scan parameters of vdiUpDnSetScanParms (26 bytes): bits per pixel (1, 2,
// 4, 8, 24), the resolution pair sent to the device, the scan's own
// resolution, the value of object 89, the compression quality (0 none), the
// crop option (0 none, 1 mixed, 2 photo), the scan flag counted apart, the
// document type (0 custom, 1 text, 2 photo, 3 mixed).
#pragma pack(push, 2)
struct UpDnScanParms {
  WORD size;
  WORD bits;
  WORD hres;
  WORD vres;
  WORD resolution;
  WORD level;
  WORD quality;
  DWORD crop;
  DWORD scanFlag;
  DWORD docType;
};
#pragma pack(pop)
static_assert(sizeof(UpDnScanParms) == 26);
// A row handed to the peek function: the row, its bytes, its pixels, the
// rows so far, bits per pixel, the pixel kind (4 bi-level, 3 grey, 2 colour).
struct UpDnRowDesc {
  BYTE* row;
  DWORD rowBytes;
  DWORD pixels;
  DWORD rowIndex;
  WORD bits;
  WORD kind;
};
// The peek function of vdiUpDnSetPeekFunc: (session, the latest thumbnail
// row, the caller's data, pointer-wide); -1935 stops the scan at the page's end.
typedef VdiError (*UpDnPeekFunc)(HWND session, UpDnRowDesc* row, DWORD_PTR data);
// The progress callback of vdiUpDnPostProcess: (rows in all, rows done, value).
typedef void (*UpDnProgressFunc)(LONG rows, LONG done, LONG_PTR value);
// Notifications (wParam of the notify message): thumbnail band, channel
// closed or device gone, data started, end of data (lParam the result),
// new page, variable header, new job, job value.
inline constexpr WORD UDN_THUMBNAIL = 0x0008;
inline constexpr WORD UDN_DISCONNECTED = 0x0100;
inline constexpr WORD UDN_DATA_STARTED = 0x0200;
inline constexpr WORD UDN_END_OF_DATA = 0x0400;
inline constexpr WORD UDN_NEW_PAGE = 0x1000;
inline constexpr WORD UDN_VAR_HEADER = 0x2000;
inline constexpr WORD UDN_NEW_JOB = 0x4000;
inline constexpr WORD UDN_JOB_VALUE = 0x8000;

extern "C" {

// The module frame.
DEVGATE_API int vdiInitialize(DWORD caller_id, HWND manager_window, DWORD port);
DEVGATE_API int vdiTerminate(DWORD caller_id);
DEVGATE_API int vdiGetFuncPtrs(WORD module, VdiFuncTable* table);
DEVGATE_API int vdiComGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiMLCGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiPMLGetFuncPtrs(VdiFuncTable* table);
// Also exported as vdiParmGetFuncPtrs, vdiUIMGetFuncPtrs and vdiStatGetFuncPtrs.
DEVGATE_API int vdiDevGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiParmGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiUIMGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiStatGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiFLogGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiSchdGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiPrtGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiUpDnGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiCmdGetFuncPtrs(VdiFuncTable* table);
// The manager window's answer to the request (1 when the manager program
// has queued it); -1 without a live manager window or for an argument that
// cannot be read (none with a length); -262 when no block can be had.
// `command` is a name, or a number below 0x10000 (MAKEINTRESOURCE-style).
DEVGATE_API VdiError vdiCommandRequest(LPCSTR command, LPVOID argument, WORD length);
DEVGATE_API HWND vdiGetDebugWnd();
// Trace hooks: they do nothing. vdiDebugDisplay is the same function.
DEVGATE_API int vdiDebugPrint(DWORD trace_class, LPCSTR text);
DEVGATE_API int vdiDebugDisplay(DWORD trace_class, LPCSTR text);

// Clients: the high 16 bits of `flags` are the port the manager program is
// started for. 0 when no client block can be allocated.
DEVGATE_API VdiClient vdiRegisterClient(LPCSTR name, DWORD flags);
DEVGATE_API VdiError vdiUnregisterClient(VdiClient client);
DEVGATE_API VdiError vdiGetClientInfo(VdiClient client, VdiClientInfo* info);
DEVGATE_API int vdiGetProdIniFileName(VdiClient client, LPSTR buffer, int size);
DEVGATE_API int vdiGetDevIniFileName(VdiClient client, LPSTR buffer, int size);
DEVGATE_API VdiError vdiGetErrorString(VdiError code, LPSTR buffer, WORD size);
DEVGATE_API VdiError vdiPrintDebugStr(DWORD value, VdiError code, DWORD extra);

// Device locks lock nothing: locking lives in the shared objects.
DEVGATE_API VdiError vdiLockDevice(VdiClient client, DWORD value);
DEVGATE_API VdiError vdiUnlockDevice(VdiClient client);
DEVGATE_API VdiError vdiGetLockInfo(VdiClient client, DWORD value);
DEVGATE_API VdiError vdiDevGetLockInfo(VdiClient client, DWORD value);
DEVGATE_API VdiError vdiIsDeviceLocked(VdiClient client, DWORD value);
DEVGATE_API VdiError vdiDevIsLocked(VdiClient client, DWORD value);
DEVGATE_API VdiClient vdiGetLockClient(VdiClient client, DWORD a, DWORD b, DWORD c);

// Entries that do nothing and answer 0 (events live in the shared objects'
// trap messages). vdiDevLock is also vdiPMLGetErrorDetails; vdiClearTrapEvent
// is also vdiDevUnlock, vdiDevSetStatusWnd and vdiInitNewDevice;
// vdiClearAllEvents is also vdiDevGetStatusWnd.
DEVGATE_API VdiError vdiSetTrapEventMsg(DWORD a, DWORD b, DWORD c, DWORD d, DWORD e);
DEVGATE_API VdiError vdiClearTrapEvent(DWORD a, DWORD b);
DEVGATE_API VdiError vdiClearAllEvents(DWORD a);
DEVGATE_API VdiError vdiDevLock(DWORD a, DWORD b, DWORD c);
DEVGATE_API VdiError vdiPMLGetErrorDetails(DWORD a, DWORD b, DWORD c);
DEVGATE_API VdiError vdiDevUnlock(DWORD a, DWORD b);
DEVGATE_API VdiError vdiDevSetStatusWnd(DWORD a, DWORD b);
DEVGATE_API VdiError vdiInitNewDevice(DWORD a, DWORD b);
DEVGATE_API VdiError vdiDevGetStatusWnd(DWORD a);
DEVGATE_API VdiError vdiMLCCompareDevID(DWORD a, DWORD b, DWORD c, DWORD d);
DEVGATE_API VdiError vdiPMLMakeSetXferSyntax(DWORD a, DWORD b, DWORD c, DWORD d, DWORD e, DWORD f, DWORD g);

// Logical channels, one per client: the handle (0 on any failure, an off
// line device included); reads and writes answer the count or chanio's code
// shifted by -512. The device ID of a port, parsed in place: the STATUS
// value, -1281 when no device answers.
DEVGATE_API DWORD vdiMLCOpenChannel(VdiClient client, DWORD channel, DWORD value, DWORD* size, HWND window,
                                    UINT message, DWORD reserved);
DEVGATE_API VdiError vdiMLCRead(VdiClient client, LPVOID buffer, DWORD length, DWORD wait, DWORD limit_ms);
DEVGATE_API VdiError vdiMLCWrite(VdiClient client, LPCVOID buffer, DWORD length, DWORD wait, DWORD limit_ms);
DEVGATE_API VdiError vdiMLCCloseChannel(VdiClient client);
DEVGATE_API VdiError vdiMLCPollChannels(DWORD value);
DEVGATE_API VdiError vdiMLCParseDeviceID(LPSTR text, SHORT* fields);
DEVGATE_API VdiError vdiMLCGetDeviceID(DWORD port, SHORT* fields, LPSTR buffer, SHORT length);

// The connection. A client binds to a device by number (0: the default
// device), port or model; -257 for a bad client, -1284 for a device without
// a record, -1281 while the device window waits for the device's return,
// else 0 on line or the answer of a reconnection. vdiDevConnectPortID: -1290
// when no device is registered on the port. vdiDevConnectModelID: -1291 when
// no device is registered, or several and `any` is 0; 0 when none of the
// model is. vdiDevOnline: 1 on line, else 0. vdiDevCancelTasks pulses the
// device's "CancelActiveTasks" with the bits (-1284 for bits 0).
// vdiDevDateTimeChange sets the device's clock to `time` (0: now).
DEVGATE_API VdiError vdiDevConnectDevID(VdiClient client, LONG device);
DEVGATE_API VdiError vdiDevConnectDefault(VdiClient client);
DEVGATE_API VdiError vdiDevConnectPortID(VdiClient client, WORD port);
DEVGATE_API VdiError vdiDevConnectModelID(VdiClient client, WORD model, BOOL any);
DEVGATE_API VdiError vdiDevReconnect(VdiClient client);
DEVGATE_API int vdiDevOnline(VdiClient client);
DEVGATE_API VdiError vdiDevCancelTasks(LONG device, WORD tasks);
DEVGATE_API VdiError vdiDevDateTimeChange(LONG time);

// The device table: the initialization result of the device on a port
// (0 while initializing, 1 after success, else its failure), -1283 when no
// device is on that port.
DEVGATE_API int vdiIsDeviceInitialized(WORD port);

// Management objects by table index (1 to 174), through the client's
// registration; mgmtio's failures arrive shifted by -768. Off line, reads
// of cached objects come from the device's cache file.
DEVGATE_API DWORD vdiPMLRegister(VdiClient client, HWND window, UINT message);
DEVGATE_API void vdiPMLUnRegister(VdiClient client);
DEVGATE_API VdiError vdiPMLGetObjectValue(VdiClient client, DWORD index, LPVOID buffer, DWORD capacity, BYTE* type,
                                          DWORD* length);
DEVGATE_API VdiError vdiPMLSetObjectValue(VdiClient client, DWORD index, LPCVOID value, BYTE type, DWORD length,
                                          LPVOID reply, DWORD reply_capacity, DWORD* reply_length);
// The next change report: above 0 when one was taken, 0 when none is left.
DEVGATE_API VdiError vdiPMLReadTrap(VdiClient client, WORD* tag, LPVOID buffer, DWORD capacity, DWORD* length,
                                    BYTE* type);
DEVGATE_API VdiError vdiPMLEnableNotification(VdiClient client, DWORD index, WORD tag);
DEVGATE_API VdiError vdiPMLDisableNotification(VdiClient client, DWORD index);
DEVGATE_API VdiError vdiPMLGetOIInfo(DWORD index, PmlObjectEntry* entry);
DEVGATE_API VdiError vdiPMLGetOIStr(DWORD index, LPSTR buffer, WORD capacity);
DEVGATE_API VdiError vdiPMLGetResolution(VdiClient client, DWORD index, PmlResolution* resolution);
DEVGATE_API VdiError vdiPMLSetResolution(VdiClient client, DWORD index, const PmlResolution* resolution);
// (pen class x 65536) + pen number of a pen identifier text; 0xFFFFFFFF
// when no pen type names it; 0 for a null or empty text.
DEVGATE_API DWORD vdiPMLDecodePenIDStr(LPCSTR text);

// The scheduler: the period of the manager program's timer in seconds
// (-1289 without a product INI; the period is then 5), and one tick.
DEVGATE_API VdiError vdiSchdGetTimeQuantum(LONG* seconds);
DEVGATE_API VdiError vdiSchdPollForTasks();

// Device information, commands and the port test. vdiDevGetInfo: item 1 to
// 42, 0 for others, -257 for a bad client. vdiDevSendUnderwareCmd: a command
// string and its text reply (the channel open's answer, or a failure).
DEVGATE_API DWORD vdiDevGetInfo(VdiClient client, WORD item);
DEVGATE_API VdiError vdiDevSendUnderwareCmd(WORD port, LPCSTR command, LPSTR reply, int reply_size);
DEVGATE_API VdiError vdiDevTestPort(VdiClient client, WORD port, int passes, VdiPortTestCallback callback, DWORD user);
// Adds `amount` to usage counter `index` (below 60) of the device's block
// while it is on line: 0, -266 for the index, -1284 without a record.
DEVGATE_API VdiError vdiDevUpdatePCCounter(LONG device, WORD index, LONG amount);

// Parameters, speed dials, blocked numbers and fax forwarding, kept in the
// device's cache file. Codes: -257 bad client, -1294 no cache file, -1281
// off line (a get still gives the cached value), -1298 no device record,
// -1541 parameter 320 or above, -1543 speed dial missing, -1548 forwarding
// incomplete.
DEVGATE_API VdiError vdiParmGetInt(VdiClient client, int number, WORD* value);
DEVGATE_API VdiError vdiParmSetInt(VdiClient client, int number, DWORD value);
DEVGATE_API VdiError vdiParmGetDialCode(VdiClient client, int entry, VdiDialCode* code);
DEVGATE_API VdiError vdiParmSetDialCode(VdiClient client, int entry, VdiDialCode* code);
DEVGATE_API VdiError ParmSetDialCode(LPCSTR file, int entry, VdiDialCode* code, BOOL request);
DEVGATE_API VdiError vdiParmSyncSpeedDials(VdiClient client);
DEVGATE_API VdiError vdiParmGetJunkFax(VdiClient client, JunkFaxList* list);
DEVGATE_API VdiError vdiParmSetJunkFax(VdiClient client, const JunkFaxList* list);
DEVGATE_API VdiError vdiParmGetFaxForward(VdiClient client, LPSTR number, FaxForwardTime* start, FaxForwardTime* stop);
DEVGATE_API VdiError vdiParmSetFaxForward(VdiClient client, LPCSTR number, const FaxForwardTime* start,
                                          const FaxForwardTime* stop);
DEVGATE_API VdiError vdiParmGetAllCfg(VdiClient client, ParmListHolder* holder);
DEVGATE_API VdiError vdiParmGetAllSD(VdiClient client, ParmListHolder* holder);
DEVGATE_API VdiError vdiParmGetAllCounters(VdiClient client, ParmListHolder* holder);
// Bits: 0x01/0x02 configuration (0x02 a full reset), 0x04 speed dials,
// 0x08 blocked numbers, 0x10, 0x100, 0x200 string objects, 0x20 usage
// counters, 0x40 fax log, 0x80 its transmission log.
DEVGATE_API VdiError vdiParmReset(VdiClient client, DWORD flags);

// Transfer sessions (type 0 to 24), driven by their window in the creating
// thread, which must pump messages.
DEVGATE_API VdiError vdiUpDnCreate(VdiClient client, WORD type, HWND notify_window, UINT notify_message,
                                   WORD notify_mask, HWND* session);
DEVGATE_API VdiError vdiUpDnCfgUpload(HWND session, const UpDnUploadParms* parms);
DEVGATE_API VdiError vdiUpDnCfgDownload(HWND session, UpDnDownloadParms* parms);
DEVGATE_API VdiError vdiUpDnSetPeekFunc(HWND session, LPVOID function, DWORD_PTR data, DWORD value);
DEVGATE_API VdiError vdiUpDnAddFaxFile(HWND session, LPCSTR path, WORD kind);
DEVGATE_API VdiError vdiUpDnTrigger(HWND session);
DEVGATE_API VdiError vdiUpDnGetState(HWND session, WORD* state, WORD* ended);
DEVGATE_API VdiError vdiUpDnAbort(HWND session);
DEVGATE_API VdiError vdiUpDnGetVarHeader(HWND session, LPVOID buffer, WORD length);
DEVGATE_API VdiError vdiUpDnDestroy(HWND session);
// The scan parameters and image tuning of a session in state 1.
DEVGATE_API VdiError vdiUpDnSetScanParms(HWND session, const UpDnScanParms* parms);
// After a one-page scan with a crop image: straightens and trims the page;
// *image receives the whole bitmap file image, the session's until it is
// destroyed. Rows bottom-up unless keep_top_down is set.
DEVGATE_API VdiError vdiUpDnPostProcess(HWND session, UpDnProgressFunc progress, LONG_PTR value, BYTE** image,
                                        BOOL keep_top_down);
// A PC-assisted copy: the device scans the pages into the copy's page
// directory (kind 0 text, 1 photo, 2 and 3 colour; zoom in percent, 0
// refused), or prints them back, `copies` times, collated or not. The
// session is triggered; the caller destroys it after its end.
DEVGATE_API VdiError vdiUpDnUploadCopy(VdiClient client, HWND notify_window, UINT notify_message, WORD notify_mask,
                                       WORD copies, WORD kind, WORD value, WORD zoom, BOOL collate, DWORD option1,
                                       DWORD option2, SHORT max_pages, HWND* session);
DEVGATE_API VdiError vdiUpDnDownloadCopy(VdiClient client, HWND notify_window, UINT notify_message, WORD notify_mask,
                                         WORD copies, WORD kind, WORD value, WORD zoom, BOOL collate, DWORD option1,
                                         DWORD option2, HWND* session);
// The worker of both: `upload` TRUE scans, FALSE prints.
DEVGATE_API VdiError UpDnUploadCopy(VdiClient client, BOOL upload, HWND notify_window, UINT notify_message,
                                    WORD notify_mask, WORD copies, WORD kind, WORD value, WORD zoom, BOOL collate,
                                    DWORD option1, DWORD option2, SHORT max_pages, HWND* session);
// JFIF YCC pixels to R, G, B with neutral correction; order 0 R, G, B, else B, G, R.
DEVGATE_API VdiError vdiYccToRgb(LPVOID destination, LPCVOID source, DWORD pixels);
DEVGATE_API VdiError vdiCvtYccToRgb(LPCVOID source, LPVOID destination, DWORD pixels, DWORD order);
DEVGATE_API LRESULT CALLBACK UpDnWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// The device window's procedure (class "vdiDevWnd05").
DEVGATE_API LRESULT CALLBACK DevWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// The UI manager. The start checks write all three out-arguments (the
// feeder state, whether the device is disconnected, whether the feeder is
// blocked) and answer 1 when the work may start now. The setters answer 1
// when the value was set, the device is off line or busy and the user gave
// up, 0 when the set failed and the user gave up.
DEVGATE_API int vdiUIMIsDeviceDisconnected(VdiClient client);
DEVGATE_API int vdiUIMIsDocumentAvailable(VdiClient client);
DEVGATE_API int vdiUIMOkayToCopy(VdiClient client, int* feeder_state, int* disconnected, int* feeder_blocked);
DEVGATE_API int vdiUIMOkayToScan(VdiClient client, int* feeder_state, int* disconnected, int* feeder_blocked);
DEVGATE_API int vdiUIMOkayToFaxADF(VdiClient client, int* feeder_state, int* disconnected, int* feeder_blocked);
DEVGATE_API int vdiUIMSetPMLInteger(VdiClient client, DWORD index, DWORD value, LPCSTR setting);
DEVGATE_API int vdiUIMSetPMLEnum(VdiClient client, DWORD index, DWORD value, LPCSTR setting);
DEVGATE_API int vdiUIMSetPMLString(VdiClient client, DWORD index, LPCSTR text, LPSTR reply, LPCSTR setting);
DEVGATE_API int vdiUIMSetPMLBinary(VdiClient client, DWORD index, LPCVOID data, DWORD length, LPVOID reply,
                                   LPCSTR setting);
DEVGATE_API int vdiUIMSetPMLCollection(VdiClient client, DWORD index, DWORD value, LPCSTR setting);
DEVGATE_API LPSTR vdiUIMGetFirmwareRevision(VdiClient client, LPSTR buffer);
DEVGATE_API void vdiUIMAutoPromptAvailable(VdiClient client);
DEVGATE_API int vdiUIMSetCopyPommetUIObject(VdiClient client, BOOL on);
DEVGATE_API int vdiUIMSetCopyPommetTaskObject(VdiClient client, BOOL on);
DEVGATE_API int vdiUIMReconnectDevice(VdiClient client);
DEVGATE_API void vdiUIMSetUIToForeground(VdiClient client);
DEVGATE_API void vdiUIMAboutBox(HWND owner, VdiClient client);

// The status window: vdiStatDisplayStatus shows the client's device's
// window as if the user asked; vdiStatUpdateStatus does nothing (0).
DEVGATE_API void vdiStatDisplayStatus(VdiClient client);
DEVGATE_API int vdiStatUpdateStatus(DWORD a, DWORD b, DWORD c);

// The fax log: a movable global block with the device's fax log list.
DEVGATE_API VdiError vdiFLogGetLast(VdiClient client, HGLOBAL* block);
// Print-to-fax: a job per printed document turns rows of 24-bit pixels into
// class-2 page files of its page directory ("pcx" for fax kinds 0, 1, 4 and
// 5, "jpg" for the colour kinds 2 and 3). Null job: -266.
DEVGATE_API VdiPrtFaxJob* vdiPrtFaxInit(LPCSTR page_dir);
DEVGATE_API VdiError vdiPrtFaxStartPage(VdiPrtFaxJob* job, WORD page, WORD kind, WORD resolution, WORD pixels);
// A null buffer flushes the page.
DEVGATE_API VdiError vdiPrtFaxProcess(VdiPrtFaxJob* job, const BYTE* input, DWORD count);
DEVGATE_API VdiError vdiPrtFaxEndPage(VdiPrtFaxJob* job);
DEVGATE_API VdiError vdiPrtFaxTerm(VdiPrtFaxJob* job);
DEVGATE_API VdiError vdiPrtUpdateStatus(VdiClient client, DWORD a, DWORD b);

}  // extern "C"
