// The send machine's poll: the due task taken and checked, the device's
// trap registration, the number, the blocked-number check, the delay, and
// the start of the transmission.
#include <cstdio>
#include <cstring>

#include "devgate/devgate.h"
#include "fax/control/faxflow/machines/machine_events.h"
#include "fax/control/faxflow/machines/machine_objects.h"
#include "fax/control/faxflow/machines/send_steps.h"
#include "fax/control/faxflow/machines/send_traps.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"

namespace faxflow {
namespace {

constexpr WORD kDownloadKind = 1;
constexpr DWORD kDownloadFlags = 0x8505;
constexpr char kTrayAfterTag[] = "ADF=AFTER";
constexpr BYTE kLastTransferType = 4;

// The download's resolution code from the task's transfer type.
DWORD ResolutionCode(BYTE transfer_type) {
  switch (transfer_type) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    default: return 1;
  }
}

DWORD ColourCode(BYTE colour) { return colour <= 1 ? colour : 2; }

// Step 2: the send mode, or false when the task cannot be sent.
bool Sendable(SendMachineState& s) {
  if (std::strcmp(s.tag, kTrayAfterTag) == 0) {
    s.send_mode = s.file_count == 0 ? kSendModeTrayOnly : kSendModeFilesThenTray;
    if (s.file_count == 0) s.total_pages = 0;
  } else {
    s.send_mode = kSendModeFiles;
    if (s.file_count == 0 || s.total_pages == 0) return false;
  }
  return s.transfer_type <= kLastTransferType && !s.type0_record && !s.cover;
}

// Step 3: traps 82 and 84 for the send client.
bool RegisterTraps(SendMachineState& s) {
  s.registration = vdiPMLRegister(s.client, HWND::FromValue(s.window), s.trap_message);
  if (!s.registration) return false;
  DWORD line = 0;
  if (!ReadObject(s.client, kObjFaxLine, &line)) return false;
  if (vdiPMLEnableNotification(s.client, kObjStage, kObjStage) < 0 ||
      vdiPMLEnableNotification(s.client, kObjPage, kObjPage) < 0)
    return false;
  s.traps_enabled = 1;
  return true;
}

// The end of a start that failed: busy codes leave the task queued.
void StartFailed(VdiError status) {
  if (IsDeviceBusyStatus(status)) return Undo(After::kReady);
  Finish(kResultError, false, After::kReady);
}

void StartTransmission() {
  SendMachineState& s = Send();
  UpDnDownloadParms parms{};
  char path[MAX_PATH] = "";
  WORD file_type = 0;
  if (s.file_count != 1 || Send_GetFileName(static_cast<DWORD>(s.handle), 1, path, &file_type) < 0)
    return Finish(kResultError, false, After::kReady);
  parms.faxOption = s.send_mode;
  parms.faxOption2 = 0;
  std::snprintf(parms.path, sizeof parms.path, "%s", path);
  std::snprintf(parms.dial, sizeof parms.dial, "%s", s.fax_number);
  parms.faxOption3 = static_cast<WORD>(s.total_pages);
  parms.resolution = ResolutionCode(s.transfer_type);
  parms.colourMode = ColourCode(s.colour);
  HWND transfer{};
  // A transfer that cannot be created ends the task as any other failed
  // start does, so that it never stays the current event for good.
  if (VdiError r = vdiUpDnCreate(s.client, kDownloadKind, HWND::FromValue(s.window), s.transfer_message,
                                 kDownloadFlags, &transfer);
      r < 0 || !transfer) {
    if (transfer) vdiUpDnDestroy(transfer);
    return StartFailed(r < 0 ? r : kVdiBadParameter);
  }
  s.transfer = transfer.Value();
  VdiError r = vdiUpDnCfgDownload(transfer, &parms);
  if (r >= 0) r = vdiUpDnTrigger(transfer);
  if (r < 0) return StartFailed(r);
  Send_Start();
  s.state = SendState::kWaiting;
}

}  // namespace

void Poll() {
  SendMachineState& s = Send();
  WORD files = 0;
  DWORD pages = 0, type0 = 0, cover = 0;
  BYTE type = 0, colour = 0;
  char number[kFaxNumberSize + 1] = "", name[kNameSize + 1] = "", sender[kNameSize + 1] = "", tag[kTagSize + 1] = "";
  LONG handle = Send_Anything(&type, &colour, &files, &pages, &type0, &cover, number, name, sender, tag);
  if (handle < 0) return;
  s.handle = handle & 0xFFFF;
  s.transfer_type = type;
  s.colour = colour;
  s.file_count = files;
  s.total_pages = pages;
  s.type0_record = type0;
  s.cover = cover;
  std::snprintf(s.fax_number, sizeof s.fax_number, "%s", number);
  std::memcpy(s.name, name, sizeof s.name);
  std::memcpy(s.sender, sender, sizeof s.sender);
  std::snprintf(s.tag, sizeof s.tag, "%s", tag);
  if (!Sendable(s)) return Finish(kResultError, false, After::kReady);
  if (!RegisterTraps(s)) return Undo(After::kOff);
  s.page = 0;
  std::memset(s.station, 0, sizeof s.station);
  WriteObjectText(s.client, kObjNumberToDial, s.fax_number);
  WORD dials = 0;
  Send_GetNumDials(static_cast<DWORD>(s.handle), &dials);
  s.dials = dials;
  WriteObject(s.client, kObjDialCount, dials, kPmlInteger, 4);
  DWORD blocked = 0;
  if (ReadObject(s.client, kObjBlocked, &blocked) && blocked == kBlockedValue) {
    s.state = SendState::kBlockedPrompt;
    HWND dialog = OpenBlockedDialog(HWND::FromValue(s.window), s.fax_number);
    s.blocked_dialog = dialog.Value();
    s.blocked_since = GetTickCount();
    return;
  }
  DelayOrStart();
}

void DelayOrStart() {
  SendMachineState& s = Send();
  DWORD delay = 0;
  // The delay counts by its low 16 bits.
  if (ReadObject(s.client, kObjDelay, &delay) && (delay & 0xFFFF) != 0) {
    Send_When(static_cast<DWORD>(s.handle), 0, 0, delay & 0xFFFF);
    return Reset(After::kReady);
  }
  StartTransmission();
}

}  // namespace faxflow
