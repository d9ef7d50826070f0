// Transfer sessions: creation, the configuration-free exports (state,
// abort, variable header, peek function, fax files), destruction with the
// job's usage counters, and the transfer module's handler.
#include <algorithm>
#include <cstring>

#include "devgate/com_client_record.h"
#include "devgate/dev_blocks.h"
#include "devgate/dev_info.h"
#include "devgate/dev_owners.h"
#include "devgate/dev_table.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame_debug_settings.h"
#include "devgate/frame_func_tables.h"
#include "devgate/frame_modules.h"
#include "devgate/frame_product_ini.h"
#include "devgate/frame_state.h"
#include "devgate/pml_access.h"
#include "devgate/pml_table.h"
#include "devgate/updn_types.h"
#include "platform/base/byte_order.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

constexpr WORD kFaxReceive = 0, kFaxSend = 1, kCopyScan = 2, kCopyPrint = 3, kScan = 13, kFaxMemory = 14,
               kColourCopyPrint = 22, kFaxScan = 24;
constexpr int kClientWidth = 150, kClientHeight = 194;
constexpr UINT kPositionBottomRight = 0x40 | 0x4;
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr WORD kMaxSettingIndex = 174;

// The settings a transfer changes and puts back: type 2; type 3 the same
// and 171, 172; the scans.
std::vector<WORD> SettingsOf(WORD type) {
  std::vector<WORD> copy = {131, 128, 129, 130, 132, 134, 92, 93, 89};
  if (type == kCopyScan) return copy;
  if (type == kCopyPrint) {
    copy.push_back(171);
    copy.push_back(172);
    return copy;
  }
  if (type == kScan || type == kFaxScan) return {90, 89, 91, 92, 93};
  return {};
}

void ReadSavedSettings(UpDnSession& s) {
  for (WORD index : SettingsOf(s.type)) {
    if (index == 0 || index > kMaxSettingIndex) continue;
    const PmlObjectEntry* e = PmlEntry(index);
    UpDnSavedSetting saved{index, {}, e->type == kPmlTypeBinary};
    bool number = e->type == kPmlTypeInteger || e->type == kPmlTypeEnumeration || e->type == kPmlTypeCollection;
    if (!number && !saved.binary) continue;
    if (number) {
      DWORD value = 0;
      PmlGetInt(s.pmlReg, index, &value);
      lumaro::StoreLE32(saved.value.data(), value);
    } else {
      PmlGetBinary(s.pmlReg, index, saved.value.data());
    }
    s.savedSettings.push_back(saved);
  }
}

WORD ThumbnailSize(WORD mask) {
  static constexpr WORD kSizes[8] = {0, 8, 16, 24, 32, 150, 300, 150};
  return kSizes[mask & 7];
}

// The "Thumbnails" override of the window position from the product INI.
void ApplyThumbnailKey(UpDnSession& s) {
  const UpDnTypeInfo& t = UpDnType(s.type);
  if (!t.thumbKey) return;
  std::string ini = ProductIniOfDevice(s.device);
  int value = static_cast<int>(GetPrivateProfileInt("Thumbnails", t.thumbKey, -1, ini.c_str()));
  if (value < 0) return;
  s.notifyMask &= static_cast<WORD>(~0xFFu);
  if (value > 0) s.notifyMask |= static_cast<WORD>(std::min(value, 9) << 4);
}

DWORD TimeoutOf(const UpDnSession& s) {
  const UpDnTypeInfo& t = UpDnType(s.type);
  VdiDebugSettings debug = CurrentDebugSettings();
  WORD setting = t.download ? debug.wDownloadTimeOut : debug.wUploadTimeOut;
  return setting != 0xFFFF ? setting : t.timeout;
}

const char* PageStatusName(WORD type) {
  switch (type) {
    case kFaxReceive: case kFaxSend: return "FaxPageStatus";
    case kCopyScan: case kCopyPrint: case kColourCopyPrint: return "CopyPageStatus";
    case kScan: return "ScanPageStatus";
    default: return nullptr;
  }
}

VdiError FailCreation(HWND window, VdiError code) {
  DestroyWindow(window);
  return code;
}

}  // namespace

UpDnSession* SessionOf(HWND window) {
  if (!IsWindow(window)) return nullptr;
  return reinterpret_cast<UpDnSession*>(GetWindowLongPtr(window, 0));
}

void UpDnNotify(UpDnSession& s, WORD code, LPARAM value) {
  if ((s.notifyMask & code) != code || !s.notifyWnd) return;
  PostMessageWait(s.notifyWnd, s.notifyMsg, code, value, 5000, 0);
}

VdiError UpDnCreateSession(VdiClient client, WORD type, HWND notify_window, UINT notify_message, WORD notify_mask,
                           HWND* out) {
  if (!out) return 0;
  if (type >= kUpDnTypeCount) return kVdiBadParameter;
  LONG device = 0;
  {
    ClientRecord record(client);
    if (!record) return kVdiBadParameter;
    device = static_cast<LONG>(lumaro::LoadLE32(record.data() + kClientDevice));
  }
  const UpDnTypeInfo& t = UpDnType(type);
  // The device is on line for clients once its initialization is done.
  if (!VdiAwaitInitialization(device, kUpDnInitWaitMs)) return kUpDnOffline;
  if (!VdiIsOnline(device)) return kUpDnOffline;
  if (VdiTestChannelBusy(device, t.channel) < 0) return kVdiChannelInUse;
  UpDnRegisterClass();
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRect(&frame, kWindowStyle, FALSE);
  HWND window = CreateWindowEx(0, kUpDnClass, "", kWindowStyle, 0, 0, frame.right - frame.left,
                               frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
  if (!window) return kUpDnNoWindow;
  UpDnSession* s = SessionOf(window);
  if (!s) return FailCreation(window, kUpDnNoMemory);
  s->window = window;
  s->notifyWnd = notify_window;
  s->notifyMsg = notify_message;
  s->notifyMask = notify_mask;
  s->type = type;
  s->device = device;
  ApplyThumbnailKey(*s);
  PositionWindow(window, kPositionBottomRight);
  if (type == kFaxReceive) VdiFaxUploadSession(device, 1, window);
  s->thumbSize = ThumbnailSize(notify_mask);
  s->connection = VdiDevicePort(device);
  s->state = 1;
  DWORD registration = 0;
  if (PMLRegister(s->connection, window, kUpDnMsgTrap, 0, &registration) != 0 || !registration)
    return FailCreation(window, kUpDnRegistration);
  s->pmlReg = registration;
  VdiError start_error = 0;
  // The start object is set to idle only while no other session's job runs
  // on the device: that would end it.
  if (t.start && !VdiJobHeldByOther(device, window)) {
    VdiError r = PmlSetInt(s->pmlReg, t.start, 1);
    start_error = r > 0 ? 0 : r;
  }
  ReadSavedSettings(*s);
  PmlSetInt(s->pmlReg, t.timeoutObject, TimeoutOf(*s));
  VdiError block_error = 0;
  if (t.block) {
    VdiError r = PmlSetInt(s->pmlReg, t.channel == 15 ? kObjDownloadBlock : kObjUploadBlock, t.block);
    block_error = r > 0 ? 0 : r;
  }
  DWORD watched = t.start ? t.start : t.status;
  s->trapsEnabled = PmlEnableNotify(s->pmlReg, watched, static_cast<WORD>(watched)) >= 0;
  if (type == kColourCopyPrint) {
    PmlEnableNotify(s->pmlReg, kObjColourStatus, kObjColourStatus);
    PmlEnableNotify(s->pmlReg, kObjCancelJob, kObjCancelJob);
  }
  if (start_error < 0) return FailCreation(window, start_error);
  if (block_error < 0) return FailCreation(window, block_error);
  s->cancelObj = ObjRegisterObject("CancelActiveTasks", static_cast<DWORD>(device));
  if (s->cancelObj) ObjSetTrapEventMsg(s->cancelObj, 0, window, kUpDnMsgCancel, 0);
  if (const char* name = PageStatusName(type)) s->pageStatusObj = ObjRegisterObject(name, static_cast<DWORD>(device));
  *out = window;
  return 0;
}

namespace {

// A scan's counters: by scan flag, resolution, document type and depth.
template <class Add>
void AddScanCounters(const UpDnSession& s, Add add) {
  const UpDnScanParms& p = s.scanParms;
  LONG pages = s.pagesStarted;
  add(48, 1);
  if (p.scanFlag) {
    add(16, pages);
    add(15, 1);
    return;
  }
  if (p.resolution > 300) add(22, 1);
  switch (p.docType) {
    case 0:
      add(21, 1);
      add(p.bits == 24 ? 49 : 50, 1);
      break;
    case 1:
      add(18, 1);
      add(50, 1);
      break;
    case 2:
      add(24, pages);
      add(20, 1);
      add(49, 1);
      break;
    case 3:
      add(19, 1);
      add(49, 1);
      break;
    default: break;
  }
  static constexpr WORD kByResolution[][2] = {{100, 51}, {150, 52}, {200, 53}, {300, 54}, {600, 55}, {1200, 56}};
  for (const auto& r : kByResolution)
    if (p.resolution == r[0]) add(r[1], 1);
}

// The usage counters a finished job adds to the PC's counters.
void AddJobCounters(const UpDnSession& s) {
  auto add = [&](WORD index, LONG amount) { vdiDevUpdatePCCounter(s.device, index, amount); };
  LONG pages = s.pagesStarted;
  switch (s.type) {
    case kFaxReceive:
      if (pages > 0) {
        add(4, pages);
        add(3, 1);
      }
      break;
    case kFaxSend:
      add(2, pages);
      add(0, 1);
      break;
    case kCopyPrint:
    case kColourCopyPrint:
      add(6, 1);
      add(57, s.copies);
      add(13, pages);
      add(9, 1);
      break;
    case kScan: AddScanCounters(s, add); break;
    default: break;
  }
}

}  // namespace

}  // namespace devgate

using namespace devgate;

extern "C" {

VdiError vdiUpDnCreate(VdiClient client, WORD type, HWND notify_window, UINT notify_message, WORD notify_mask,
                       HWND* session) {
  FollowRoot();
  return UpDnCreateSession(client, type, notify_window, notify_message, notify_mask, session);
}

VdiError vdiUpDnSetPeekFunc(HWND session, LPVOID function, DWORD_PTR data, DWORD value) {
  UpDnSession* s = SessionOf(session);
  if (!s) return kUpDnBadSession;
  s->peekFunc = function;
  s->peekData = data;
  s->peekValue = value;
  return 0;
}

VdiError vdiUpDnAddFaxFile(HWND session, LPCSTR path, WORD kind) {
  if (!IsWindow(session)) return kUpDnBadSession;
  UpDnSession* s = SessionOf(session);
  if (!s) return 0;
  if (s->faxFiles.size() >= 3) return kUpDnTooManyFiles;
  if ((kind != 7 && kind != 10 && kind != 11) || !path || std::strlen(path) >= 280) return kUpDnBadFile;
  UpDnFaxFile file{};
  std::strcpy(file.name, path);
  file.kind = kind;
  s->faxFiles.push_back(file);
  return 0;
}

VdiError vdiUpDnGetState(HWND session, WORD* state, WORD* ended) {
  UpDnSession* s = SessionOf(session);
  if (!s) return kUpDnBadSession;
  if (!state) {
    MessageBox(nullptr, "InvalidParam!", "DEBUG", MB_OK);
    return kVdiBadParameter;
  }
  *state = s->state;
  if (ended) *ended = s->ended ? 1 : 0;
  return s->result;
}

VdiError vdiUpDnAbort(HWND session) {
  if (!IsWindow(session)) return kUpDnBadSession;
  PostMessage(session, kUpDnMsgEnd, 0, static_cast<LPARAM>(kUpDnUserAbort));
  return 0;
}

VdiError vdiUpDnGetVarHeader(HWND session, LPVOID buffer, WORD length) {
  if (!IsWindow(session)) return kUpDnBadSession;
  UpDnSession* s = SessionOf(session);
  if (!s) return kVdiBadParameter;
  if (!s->varArrived) return kUpDnBadState;
  if (length < s->varLength) return kUpDnBufferTooSmall;
  // Only the kept bytes exist; the announced length may be longer.
  if (buffer) std::memcpy(buffer, s->varHeader, std::min<std::size_t>(s->varKept, length));
  return 0;
}

VdiError vdiUpDnDestroy(HWND session) {
  UpDnSession* s = SessionOf(session);
  if (!s) return kUpDnBadSession;
  if (s->type == kFaxReceive) VdiFaxUploadSession(s->device, 2, session);
  if (s->type == kFaxMemory) VdiFaxUploadSession(s->device, 4, session);
  AddJobCounters(*s);
  DestroyWindow(session);
  return 0;
}

LRESULT CALLBACK UpDnWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return UpDnWndProcImpl(hwnd, msg, wparam, lparam);
}

}  // extern "C"
