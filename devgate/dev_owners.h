// What processes hold on the device, each hold with its owner recorded in
// the device table's section (dev_record.h): the bits of the channel-use
// word, the device's one job (a scan, copy, fax or configuration job: the
// device runs one at a time, and a second start replaces the first), and
// the initialization that brings the device on line. A hold whose process
// has ended, or whose session window is gone, counts for nothing and is
// freed when it is found, so that a client killed in the middle of a
// transfer blocks no later one.
#pragma once

#include "devgate/devgate.h"

namespace devgate {

// Whether the process still runs (this one always does; 0 never).
bool VdiProcessAlive(DWORD pid);

// Frees the channel bits and the job of the device that dead processes hold.
void VdiFreeDeadOwners(LONG device);

// -1549 when a live process holds the channel's bit, else 0 (also without
// a device); a dead holder's bit is freed first.
VdiError VdiTestChannelBusy(LONG device, int channel);

// Takes the channel's bit for this process and, with `job`, the device's
// job for the session window: -1549, with nothing taken, when a live owner
// holds either. 0 without a device.
VdiError VdiClaimChannel(LONG device, int channel, HWND session, bool job);
// Gives back the channel's bit, when this process holds it.
void VdiReleaseChannel(LONG device, int channel);
// Gives back the device's job, when the session holds it.
void VdiReleaseJob(LONG device, HWND session);
// Whether a live session other than `session` holds the device's job.
bool VdiJobHeldByOther(LONG device, HWND session);

// The initialization of the device runs in this process (or has ended).
void VdiMarkInitializing(bool running);
// Whether an initialization of the device runs that the caller is not part
// of: one in another process, or in another thread of this one.
bool VdiInitializingForOthers(LONG device);
// Waits, dispatching the thread's messages, until no initialization runs
// for others, at most `limit_ms` of the root clock: true when none runs.
bool VdiAwaitInitialization(LONG device, DWORD limit_ms);

}  // namespace devgate
