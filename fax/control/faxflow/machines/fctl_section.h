// The machines' state in the shared section "faxflow.FCTL05", the same
// memory in every process that loads the library, so that one window in the
// system runs the machines. Every field has a fixed width: windows and
// transfers as their 32-bit ids, clients and registrations as DWORDs, texts
// in arrays of their sizes; no pointers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/windows.h"

namespace faxflow {

enum class SendState : DWORD { kOff = 0, kReady, kBlockedPrompt, kWaiting, kDialing, kActive };
enum class ReceiveState : DWORD { kOff = 0, kArmed, kReceiving };

// The send modes of the download configuration.
inline constexpr BYTE kSendModeFiles = 2;
inline constexpr BYTE kSendModeTrayOnly = 5;
inline constexpr BYTE kSendModeFilesThenTray = 6;

inline constexpr std::size_t kFaxNumberSize = 47;
inline constexpr std::size_t kNameSize = 32;
inline constexpr std::size_t kTagSize = 11;
inline constexpr std::size_t kStationSize = 24;
inline constexpr std::size_t kReceiveDirSize = 268;  // 267 characters and the terminator
inline constexpr std::size_t kVarHeaderSize = 74;

struct SendMachineState {
  SendState state;
  DWORD window;            // the fax control window
  DWORD transfer_message;  // 2024
  DWORD trap_message;      // 2025
  DWORD client;            // VdiClient
  DWORD transfer;          // the transfer's window id, 0 none
  DWORD registration;      // the trap registration, 0 none
  DWORD traps_enabled;     // traps 82 and 84
  char station[kStationSize];
  BYTE page;
  BYTE send_mode;
  BYTE transfer_type;
  BYTE colour;
  DWORD blocked_dialog;  // the blocked-number dialog's window id, 0 none
  DWORD blocked_since;   // GetTickCount when it opened
  WORD file_count;
  WORD reserved;
  DWORD total_pages;
  DWORD type0_record;
  DWORD cover;
  char fax_number[kFaxNumberSize + 1];
  char name[kNameSize];
  char sender[kNameSize];
  char tag[kTagSize + 1];
  LONG handle;  // the current event, -1 none
  DWORD job;    // the device's job number, 0 unknown
  DWORD dials;
  DWORD previous_stage;
  DWORD stage;
  DWORD progress_window;
  DWORD progress_message;
  DWORD last_progress;
  DWORD prompt_open;  // the colour prompt runs: the machine takes no events
};

struct ReceiveMachineState {
  ReceiveState state;
  DWORD window;
  DWORD transfer_message;  // 2026
  DWORD trap_message;      // 2027
  DWORD client;
  DWORD registration;
  DWORD transfer;
  char directory[kReceiveDirSize];
  BYTE header[kVarHeaderSize];
  WORD reserved;
  DWORD reception_time;  // local seconds since 1970, 0 unknown
  char station[kStationSize];
  DWORD pages;
  DWORD job;
  DWORD progress_window;
  DWORD progress_message;
  DWORD last_progress;
};

// The fax control window's share: window ids, 0 none.
struct ControlState {
  DWORD window;         // the fax control window, in whichever process runs it
  DWORD active_dialog;  // the fax dialog that takes keyboard messages
  DWORD notice[2];      // the receive notices
  DWORD tray_client;    // the client that checks a tray scan
};

struct FctlSection {
  SendMachineState send;
  ReceiveMachineState receive;
  ControlState control;
};

// This process's view of the section, mapped on first use; null when it
// cannot be mapped.
FctlSection* Fctl();

}  // namespace faxflow
