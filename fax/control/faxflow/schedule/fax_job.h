// A send job of the schedule: its number, its page directory and the saved
// dialog state beside it, and what the roads do with them: the tasks per
// recipient, the cover pages, a scan of the document tray, the preview.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/windows.h"

namespace faxflow {

class SendFaxSession;

struct FaxJob {
  int number = 0;
  std::string path;  // the job page directory, no trailing backslash

  std::string StatePath() const { return path + ".LMS"; }
  std::string PageSpec(int n) const { return path + "." + std::to_string(n); }
};

// The job of a number given back by a caller, when its directory exists.
bool FindJob(DWORD number, FaxJob& job);
// Deletes the job's page directory with its files, then its saved state.
void DiscardJob(const FaxJob& job);
// Removes the saved state, and the job directory while it is still empty.
void DropUnstartedJob(const FaxJob& job);

// One task per recipient in the task queue (cover pages made on the way):
// 0, or -1 (or a cover page's error) after the tasks already submitted,
// whose number is left in `submitted`.
LONG SubmitTasks(SendFaxSession& dialog, const FaxJob& job, int& submitted);
// Recipient n's class-1 cover page, drawn by the dialog: 0 or an error.
LONG CreateCoverPage(SendFaxSession& dialog, const FaxJob& job, int recipient, int pages);

// The 296-byte request of command 1 to the device manager program.
inline constexpr std::size_t kTrayScanRequestSize = 296;
std::array<std::uint8_t, kTrayScanRequestSize> TrayScanRequest(const FaxJob& job, LONG resolution, bool colour);
// Asks the device manager program to scan the tray into the job: 0 with the
// ActiveTask bit set; -1 with it cleared and the failure shown.
LONG StartTrayScan(const FaxJob& job, LONG resolution, bool colour);
// Bit 0x80 of "ActiveTask": a tray scan for a fax is under way.
void SetTrayScanBit(bool on);
// Device object 26, read through a client of its own; false when unread.
bool ReadDeviceObject26(DWORD& value);

// Starts the viewer on the job's pages: 0, or -1 without pages or launch.
LONG LaunchPreview(const FaxJob& job);

}  // namespace faxflow
