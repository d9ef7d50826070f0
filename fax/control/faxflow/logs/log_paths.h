// Where the logs live (the model's "FaxLogDir"; the images' "FaxImageDir" is
// the job directories') and which image record names may be used.
#pragma once

#include <string>

#include "fax/control/faxflow/logs/fclog.h"
// FaxImageDirectory, shared with the job directories.
#include "fax/control/faxflow/schedule/job_directory.h"
#include "platform/windows.h"

namespace faxflow {

inline constexpr char kSendLogName[] = "send.log";
inline constexpr char kReceiveLogName[] = "recv.log";
inline constexpr char kDeviceLogName[] = "device.log";

// The log directory with a trailing backslash, missing folders along it
// created; -8 when it is not set or cannot be made.
LONG FaxLogDirectory(std::string& out);

// Whether an image record's name may name a job directory below the image
// directory: one plain component, not "." or "..", no separator or drive.
// Such names come from queue records any fax client may submit.
bool PlainImageName(const std::string& name);
// The name up to its first dot: every recipient of one job shares it.
std::string ImageJobStem(const std::string& name);

}  // namespace faxflow
