// Fault injection on the storage behind memory objects, so that tests can reach
// every out-of-memory path. Internal to the library.
#pragma once

namespace basekit_internal {

// The next `count` storage requests fail (0 turns injection off).
void FailStorageRequests(int count);
// Consumes one injected failure; true when this request must fail.
bool StorageRequestFails();

}  // namespace basekit_internal
