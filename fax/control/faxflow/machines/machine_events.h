// The events the fax control window hands to the send and receive
// machines, the results they end events with, and the mappings from the
// device's transfer statuses and result objects onto them.
#pragma once

#include "platform/windows.h"

namespace faxflow {

// Events, numbered as the machines' tables number them.
inline constexpr int kEvNone = 0;
inline constexpr int kEvPoll = 1;             // timer tick, no abort asked
inline constexpr int kEvShutdown = 3;
inline constexpr int kEvSent = 4;             // the send ended well
inline constexpr int kEvLineError = 5;
inline constexpr int kEvBusy = 6;
inline constexpr int kEvNoAnswer = 7;
inline constexpr int kEvNoDialTone = 8;
inline constexpr int kEvAbort = 9;
inline constexpr int kEvReceiveStarted = 10;
inline constexpr int kEvReceiveEnded = 11;
inline constexpr int kEvJobNumber = 12;
inline constexpr int kEvHeader = 13;
inline constexpr int kEvOtherStatus = 14;
inline constexpr int kEvDeviceBusy = 15;      // try again later
inline constexpr int kEvNoDocument = 16;
inline constexpr int kEvColourRefused = 17;
inline constexpr int kEvTransferLost = 18;    // ended without status, or traps dropped
inline constexpr int kEvPage = 19;
inline constexpr int kEvStage1 = 20;          // 20..23: stages 1..4
inline constexpr int kEvStageNotOurs = 24;
inline constexpr int kEvBlockedCancel = 25;
inline constexpr int kEvBlockedContinue = 26;

// Results an event ends with (its final status in the queue).
inline constexpr LONG kResultCompleted = 0;
inline constexpr LONG kResultError = 5;
inline constexpr LONG kResultCancelled = 130;
inline constexpr LONG kResultCommError = 131;
inline constexpr LONG kResultBusy = 133;
inline constexpr LONG kResultNoAnswer = 134;
inline constexpr LONG kResultNoDialTone = 135;
inline constexpr LONG kResultBlocked = 136;
inline constexpr LONG kResultNoFax = 137;
inline constexpr LONG kResultNoDocument = 138;
inline constexpr LONG kResultColour = 139;

// Messages of the fax control window: send transfer, send traps, receive
// transfer, receive traps.
inline constexpr UINT kMsgSendTransfer = 2024;
inline constexpr UINT kMsgSendTraps = 2025;
inline constexpr UINT kMsgReceiveTransfer = 2026;
inline constexpr UINT kMsgReceiveTraps = 2027;
inline constexpr UINT kPollIntervalMs = 5000;

// Transfer notification kinds (wParam of 2024 and 2026).
inline constexpr WPARAM kNoteEnded = 0x100;
inline constexpr WPARAM kNoteStatus = 0x400;
inline constexpr WPARAM kNotePageCount = 0x1000;
inline constexpr WPARAM kNoteHeader = 0x2000;
inline constexpr WPARAM kNoteStarted = 0x4000;
inline constexpr WPARAM kNoteJobNumber = 0x8000;

// Device transfer statuses that mean "busy, try later" when a trigger
// answers them.
bool IsDeviceBusyStatus(LONG status);
// The event of a send transfer's status notification.
int SendStatusEvent(LONG status);
// The event of a receive transfer's status notification.
int ReceiveStatusEvent(LONG status);
// The event of stage 5 with the device's send result (object 83); kEvNone
// for colour refused, which the transfer's own status reports.
int StageFiveEvent(DWORD result);
// The result of a reception from object 77.
LONG ReceiveResultOf(DWORD value);

}  // namespace faxflow
