// "-x": asks every program of the suite to end and waits until they have.
#pragma once

namespace homebase {

// Sets "ShutdownRequest" to 1 under the default device and polls every
// 100 ms of the root clock, serving this thread's messages, until no other
// holder keeps the object. A holder that never lets go (a hung program)
// would keep an uninstaller waiting for ever, so the wait gives up after
// 60 s of the root clock, says so in the debug log and answers 1; a
// completed shutdown answers 0.
int RunShutdown();

}  // namespace homebase
