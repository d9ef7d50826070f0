// The commands' dispatch, the program start of command 2 and the hand-over
// of command 5's fax print jobs.
#include "apps/devwatch/command_runner.h"

#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"

namespace devwatch {
namespace {

// Between two tries of a failed shell start.
constexpr DWORD kLaunchRetryPause = 1000;
// How long a notification waits for room in its window's queue.
constexpr DWORD kNotifyPostBound = 5000;

}  // namespace

CommandRunner::CommandRunner(HWND window, WORD port, OwnClient& own_client)
    : window_(window), port_(port), own_client_(own_client) {}

DWORD CommandRunner::DeviceId() const { return static_cast<DWORD>(RegPortIDToDeviceID(port_)); }

VdiError CommandRunner::Run(const CommandRequest& request) {
  switch (request.number) {
    case kVdiCmdFaxScan: return FaxScan(request);
    case kVdiCmdShellStart: return Launch(request);
    case kVdiCmdDeviceCopy: return DeviceCopy(request);
    case kVdiCmdScan: return ScanForCaller(request);
    case kVdiCmdFaxPrint: return FaxPrint(request);
    default: return kVdiUnknownCommand;
  }
}

VdiError CommandRunner::Launch(const CommandRequest& request) {
  LaunchRequest launch = ReadLaunchRequest(request.record);
  auto start = [&] {
    HINSTANCE started = ShellExecute(window_, launch.verb.empty() ? nullptr : launch.verb.c_str(),
                                     launch.file.c_str(), launch.no_parameters ? nullptr : launch.parameters.c_str(),
                                     launch.directory.empty() ? nullptr : launch.directory.c_str(), launch.show);
    return static_cast<LONG>(started.Value());
  };
  // Only 0 (out of resources) is worth another try; an error value stands.
  LONG result = start();
  for (WORD left = launch.attempts; result == 0 && left > 0; --left) {
    PumpMessagesFor(kLaunchRetryPause);
    result = start();
  }
  if (launch.notify_window && IsWindow(launch.notify_window))
    PostMessageWait(launch.notify_window, launch.notify_message, 0, result, kNotifyPostBound, 0);
  return result;
}

VdiError CommandRunner::FaxPrint(const CommandRequest& request) {
  if (!fax_print_queue_) return kVdiUnknownCommand;  // no fax print queue in this program
  ScanJob job;
  std::copy(request.record.begin(), request.record.end(), job.record.begin());
  job.extra = request.extra;
  return fax_print_queue_(std::move(job));
}

}  // namespace devwatch
