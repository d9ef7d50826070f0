// The transfer engine's types: the 25 transfer types and what each uses,
// the status codes, the notifications, and the session record each
// transfer session keeps behind its window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "devgate/devgate.h"
#include "foundation/objbus/objbus.h"

struct ImageProcTable;

namespace devgate {

inline constexpr VdiError kUpDnNoMemory = -262;
inline constexpr VdiError kUpDnFileWrite = -267;
inline constexpr VdiError kUpDnFileRead = -268;
inline constexpr VdiError kUpDnPostTimedOut = -269;
inline constexpr VdiError kUpDnWindowGone = -272;
inline constexpr VdiError kUpDnShortPacket = -277;
inline constexpr VdiError kUpDnSeek = -286;
inline constexpr VdiError kUpDnDeviceBusy = -780;
inline constexpr VdiError kUpDnOffline = -1281;
inline constexpr VdiError kUpDnRecordSize = -1813;
inline constexpr VdiError kUpDnBadSession = -1908;
inline constexpr VdiError kUpDnBadTransition = -1909;
inline constexpr VdiError kUpDnUserAbort = -1911;
inline constexpr VdiError kUpDnDisconnected = -1912;
inline constexpr VdiError kUpDnRegistration = -1914;
inline constexpr VdiError kUpDnNoWindow = -1915;
inline constexpr VdiError kUpDnWindowDestroyed = -1916;
inline constexpr VdiError kUpDnBadState = -1917;
inline constexpr VdiError kUpDnBufferTooSmall = -1918;
inline constexpr VdiError kUpDnDataError = -1920;
inline constexpr VdiError kUpDnFatalData = -1921;
inline constexpr VdiError kUpDnNoConversion = -1924;
inline constexpr VdiError kUpDnCropSetup = -1939;
inline constexpr VdiError kUpDnCropRow = -1940;
inline constexpr VdiError kUpDnNoThumbnail = -1922;
inline constexpr VdiError kUpDnTooManyFiles = -1926;
inline constexpr VdiError kUpDnBadFile = -1927;
inline constexpr VdiError kUpDnDownloadBufferTooSmall = -1930;
inline constexpr VdiError kUpDnStopPressed = -1935;
inline constexpr VdiError kUpDnStartTimeout = -1936;
inline constexpr VdiError kUpDnNotCopyFile = -1937;
inline constexpr VdiError kUpDnEndOfData = -1938;
// The device reported a fault (a paper jam, an open cover or the like).
inline constexpr VdiError kUpDnDeviceFault = -1941;
// A page handler that this library does not carry (the image, fax and copy
// handlers) refuses the start with this.
inline constexpr VdiError kUpDnNotSupported = -1540;

// Session window messages.
inline constexpr UINT kUpDnMsgEnd = 1124;
inline constexpr UINT kUpDnMsgPlace = 1125;
inline constexpr UINT kUpDnMsgButtons = 1127;
inline constexpr UINT kUpDnMsgWake = 1128;
inline constexpr UINT kUpDnMsgHold = 1129;
inline constexpr UINT kUpDnMsgCancel = 1130;
inline constexpr UINT kUpDnMsgChannel = 1134;
inline constexpr UINT kUpDnMsgTrap = 1135;
inline constexpr UINT kUpDnMsgEvent = 1136;
inline constexpr WORD kChannelRead = 0x100;
inline constexpr WORD kChannelWrite = 0x101;
inline constexpr WORD kChannelClosed = 0x103;
inline constexpr UINT_PTR kStartTimer = 1;
inline constexpr UINT_PTR kKickTimer = 2;
inline constexpr UINT kStartTimeoutMs = 30000;
// Once the device has started the job: the longest the device may go
// without moving data or reporting a job event before the session gives up
// with -1936. It covers the slowest gap of a working device, a fax send's
// call set-up (see the README).
inline constexpr DWORD kDataTimeoutMs = 120000;

// Packet flags.
inline constexpr BYTE kPktNewPage = 0x01;
inline constexpr BYTE kPktEndOfPage = 0x02;
inline constexpr BYTE kPktFirst = 0x04;
inline constexpr BYTE kPktEndOfJob = 0x08;
inline constexpr BYTE kPktLast = 0x10;
inline constexpr std::size_t kPktHeader = 8;
inline constexpr std::size_t kVarHeaderRoom = 74;

// Objects of the jobs.
inline constexpr DWORD kObjFaxOption = 81;
inline constexpr DWORD kObjMoreScanPages = 86;
inline constexpr DWORD kObjColourStatus = 99;
inline constexpr DWORD kObjCancelJob = 9;
inline constexpr DWORD kObjDownloadBlock = 138;
inline constexpr DWORD kObjUploadBlock = 141;
inline constexpr DWORD kObjRefusedBits = 158;

struct UpDnTypeInfo {
  BYTE channel;
  BYTE download;  // 0 device to PC, 1 PC to device
  WORD title;
  WORD start;
  WORD endDelay;
  WORD status;
  WORD job;
  WORD timeoutObject;
  WORD timeout;
  WORD block;
  DWORD bufSize;
  const char* thumbKey;
  const char* name;
};

inline constexpr WORD kUpDnTypeCount = 25;
const UpDnTypeInfo& UpDnType(WORD type);

struct UpDnSession;
struct UpDnImageUpload;
struct UpDnFaxState;
struct UpDnCopyPages;
struct UpDnColorPrint;
// A page handler: event 1 start, 2 data in, 4 data out, 8 end.
using UpDnPageHandler = VdiError (*)(UpDnSession& session, WORD event, DWORD length);
using UpDnStateHandler = VdiError (*)(UpDnSession& session, WORD event);
inline constexpr WORD kPageStart = 1;
inline constexpr WORD kPageDataIn = 2;
inline constexpr WORD kPageDataOut = 4;
inline constexpr WORD kPageEnd = 8;

struct UpDnSavedSetting {
  WORD index;
  std::array<BYTE, 8> value;
  bool binary;
};

struct UpDnFaxFile {
  char name[280];
  WORD kind;
};

// A page's conversion through the image processor (page_convert_feed.cpp):
// the pipelines, the page's status (negative once it failed), whether the
// page file was written, its path, and the logs of the data records'
// payloads and of the converted output.
struct UpDnConversion {
  DWORD pipeline = 0, thumbPipeline = 0, thirdPipeline = 0;
  LONG status = 0;
  bool fileWritten = false;
  // The page's pipeline was opened at its new-page record (a page whose
  // file could not be made is skipped, not converted).
  bool converting = false;
  char pagePath[MAX_PATH] = "";
  HANDLE dataLog = INVALID_HANDLE_VALUE;
  HANDLE outputLog = INVALID_HANDLE_VALUE;
  // The fax bit-reversal setting of this session: uploads reverse each data
  // record's payload before converting it.
  bool reverseBits = false;
};

// The session record. It never leaves the process: native fields.
struct UpDnSession {
  LONG refCount = 1;
  WORD type = 0;
  HWND window{};
  LONG device = 0;
  WORD connection = 0;
  DWORD channel = 0;
  DWORD pmlReg = 0;
  UINT_PTR timerId = 0;
  WORD state = 1;
  bool ended = false;
  bool trapsEnabled = false;
  UpDnStateHandler stateHandler = nullptr;
  ObjRegistration cancelObj = 0;
  ObjRegistration pageStatusObj = 0;
  WORD pagesStarted = 0;
  UpDnUploadParms upload{};
  UpDnDownloadParms download{};
  bool configured = false;
  DWORD jobValue = 0;
  bool dataFlowed = false;
  // When data last moved or the device last reported a job event: the
  // data-phase time-out counts from here. Set once the time-out was posted.
  DWORD lastActivity = 0;
  bool dataTimedOut = false;
  // A new-page record came and its page's end record has not: the job's
  // data is not whole.
  bool pageOpen = false;
  // The device aborted the job (event 4) before the PC had all of it.
  bool abortedEarly = false;
  // The device announced a further page (event 6) whose packets have not
  // begun to come.
  bool pageAwaited = false;
  DWORD startTick = 0, endTick = 0;
  WORD parseState = 0;
  DWORD pending = 0;
  bool pumpBusy = false, pumpAgain = false;
  DWORD bufSize = 0;
  std::vector<BYTE> buf;  // the packet buffer, bufSize bytes once configured
  std::size_t bufPos = 0; // uploads: bytes received; downloads: the next byte to send
  // Output of the configuration upload: the caller's block.
  HGLOBAL outBlock = nullptr;
  BYTE* outBuf = nullptr;
  std::size_t outPos = 0, outSize = 0;
  // Source of the file download.
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD fileSize = 0;
  WORD page = 0, pageCount = 0;
  WORD copies = 1, copyNo = 1, copyQuality = 100;
  bool collate = false;
  std::vector<DWORD> pageOffsets;
  // The copy pages' own state (page_copy.h).
  std::shared_ptr<UpDnCopyPages> copyPages;
  std::vector<UpDnFaxFile> faxFiles;
  UpDnConversion conv;
  UpDnPageHandler pageHandler = nullptr;
  VdiError stopCode = 0;
  WORD thumbSize = 0;
  std::vector<UpDnSavedSetting> savedSettings;
  DWORD pktLength = 0;
  WORD pktHeaderLength = 0;
  BYTE varKind = 0, pktFlags = 0;
  WORD varLength = 0;   // the announced length
  WORD varKept = 0;     // the bytes of it kept in varHeader
  bool varArrived = false;
  BYTE varHeader[kVarHeaderRoom] = {};
  VdiError result = 0;
  HWND notifyWnd{};
  UINT notifyMsg = 0;
  WORD notifyMask = 0;
  bool endNotified = false;
  bool channelClosed = false;
  // What the session holds on the device (dev_owners.h): its channel's bit
  // and the device's one job, from its start to its idle transition; and
  // whether it ever started a job there.
  bool holdsChannel = false, holdsJob = false, startedJob = false;
  // The device asked for a page past the caller's limit: the job ends at
  // its next end event. One per session, so that sessions never take each
  // other's flag.
  bool pageLimitReached = false;
  // When the read pump started waiting for the rest of the current packet.
  DWORD packetWaitStart = 0;
  bool packetWaiting = false;
  HWND stopButton{}, cancelButton{};
  LPVOID peekFunc = nullptr;
  DWORD_PTR peekData = 0;  // the caller's data, often a pointer: pointer-wide
  DWORD peekValue = 0;
  // The scan parameters (vdiUpDnSetScanParms) and the image upload's state:
  // output file, conversion, rows, crop image (page_scan.h).
  UpDnScanParms scanParms{};
  bool scanParmsSet = false;
  std::shared_ptr<UpDnImageUpload> image;
  // The fax handlers' state (page_fax.h).
  std::shared_ptr<UpDnFaxState> fax;
  // The processor module the session's pipelines are opened with (null:
  // the image processor); the pens and the colour print handlers' state
  // (page_color.h).
  const ImageProcTable* processor = nullptr;
  WORD blackPen = 0, colorPen = 0;
  // The rest of the copy settings (with copies, copyNo, collate and
  // copyQuality above).
  WORD zoom = 100, copyKind = 0, copyValue = 0;
  DWORD index171 = 0, index172 = 0;
  std::shared_ptr<UpDnColorPrint> colorPrint;
  // The thumbnail (thumb_bitmap.h) and the scan thumbnail's accumulators.
  HGLOBAL thumbBitmap = nullptr;
  DWORD thumbFactor = 0, thumbColumns = 0, thumbRowInBlock = 0;
  std::vector<DWORD> thumbSums;
  UpDnRowDesc peekRow{};
  std::vector<BYTE> peekRowBuf;
  ~UpDnSession();
};

// A channel message's lParam: the notification in the low word.
constexpr LPARAM ChannelParam(WORD what, DWORD high) { return static_cast<LPARAM>(MAKELONG(what, static_cast<WORD>(high))); }

// The record behind a session window, null when there is none.
UpDnSession* SessionOf(HWND window);

// Notifications to the client.
inline constexpr WORD kUdnDisconnected = 0x0100;
inline constexpr WORD kUdnDataStarted = 0x0200;
inline constexpr WORD kUdnEndOfData = 0x0400;
inline constexpr WORD kUdnNewPage = 0x1000;
inline constexpr WORD kUdnVarHeader = 0x2000;
inline constexpr WORD kUdnNewJob = 0x4000;
inline constexpr WORD kUdnJobValue = 0x8000;
void UpDnNotify(UpDnSession& s, WORD code, LPARAM value);

// The state machine (updn_machine.cpp).
VdiError UpDnRunState(UpDnSession& s, WORD event);
VdiError UpDnIdle(UpDnSession& s, VdiError code, bool notify);
void UpDnEndNotify(UpDnSession& s, VdiError result);
void UpDnEndSession(UpDnSession& s, VdiError code);
void UpDnEnterState(UpDnSession& s, WORD state);
// The device job error mapping of a status value.
VdiError UpDnMapDeviceError(DWORD value);
// Data moved or the device reported: the data-phase time-out starts again.
void UpDnNoteActivity(UpDnSession& s);
// An upload whose packet marked last was parsed whole, with no page left
// open: the PC has all of the job.
bool UpDnUploadWhole(const UpDnSession& s);

// The session's holds on the device (updn_claims.cpp). The claim takes the
// type's channel and, for a type with a start object, the device's job:
// -1549 while a live session of any process holds either.
inline constexpr VdiError kUpDnChannelInUse = -1549;
// How long a start or a creation waits for the device's initialization.
inline constexpr DWORD kUpDnInitWaitMs = 30000;
VdiError UpDnClaim(UpDnSession& s);
void UpDnReleaseClaims(UpDnSession& s);
// Whether a job event of the start object is the session's: the events of
// a job it started, the device's idle answer, and a Fax Receive's announced
// new job while it waits.
bool UpDnTakesJobEvent(const UpDnSession& s, DWORD event);

// The pumps (updn_stream.cpp): the read pump of uploads, the write pump of
// downloads; 0, a byte count, -1938 at the end of data, or an error.
VdiError UpDnReadPump(UpDnSession& s);
VdiError UpDnWritePump(UpDnSession& s);

// The page handlers (updn_config.cpp, updn_file_download.cpp).
UpDnPageHandler UpDnChooseHandler(const UpDnSession& s);
VdiError UpDnConfigUploadHandler(UpDnSession& s, WORD event, DWORD length);
VdiError UpDnConfigDownloadHandler(UpDnSession& s, WORD event, DWORD length);
VdiError UpDnFileDownloadHandler(UpDnSession& s, WORD event, DWORD length);
VdiError UpDnImageUploadHandler(UpDnSession& s, WORD event, DWORD length);
VdiError UpDnCopyScanHandler(UpDnSession& s, WORD event, DWORD length);
VdiError UpDnCopyPrintHandler(UpDnSession& s, WORD event, DWORD length);
// The colour print handlers (page_color.h): Color Copy Print and Color Fax
// Print.
VdiError UpDnColorCopyPrintHandler(UpDnSession& s, WORD event, DWORD length);
VdiError UpDnColorFaxPrintHandler(UpDnSession& s, WORD event, DWORD length);

// The paged source file of the file download and the colour copy print
// (updn_file_download.cpp): opening it (the session's parseState becomes 1),
// choosing the next page (2 to 3, or 5 at the end of the job) and the next
// copy (4 to 2 or 5), and copying whole records into `dest` from `pos` up to
// `capacity` (`send` when a record did not fit or the page ended; -1930 for
// a record that could not fit even at `first`).
VdiError UpDnOpenPagedSource(UpDnSession& s);
void UpDnNextPagedPage(UpDnSession& s);
void UpDnNextPagedCopy(UpDnSession& s);
VdiError UpDnCopyPagedRecords(UpDnSession& s, BYTE* dest, std::size_t first, std::size_t capacity, std::size_t& pos,
                              BYTE& flags, bool& send);

// The session window (updn_window.cpp).
inline constexpr const char* kUpDnClass = "vdiUpDnWnd05";
LRESULT CALLBACK UpDnWndProcImpl(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void UpDnRegisterClass();
void UpDnCreateButtons(UpDnSession& s);

}  // namespace devgate
