// The open file behind a file handle, for the layer's other facilities: a
// mapping of a user file keeps it, and with it the file's share locks, for as
// long as a view of the file is mapped.
#pragma once

#include <memory>

#include "platform/base/wintypes.h"
#include "platform/kernel/kernel_object.h"

namespace lumaro {

// The object of a live file handle, its descriptor in *fd; null otherwise.
std::shared_ptr<KernelObject> OpenFileOfHandle(HANDLE file, int* fd);

}  // namespace lumaro
