// Where the logs and the fax images live: the directories of the model's
// "FaxLogDir" and "FaxImageDir", and which image record names may be used.
#pragma once

#include <string>

#include "fax/control/faxflow/logs/fclog.h"
#include "platform/windows.h"

namespace faxflow {

inline constexpr char kSendLogName[] = "send.log";
inline constexpr char kReceiveLogName[] = "recv.log";
inline constexpr char kDeviceLogName[] = "device.log";

// The log directory with a trailing backslash, missing folders along it
// created; -8 when it is not set or cannot be made.
LONG FaxLogDirectory(std::string& out);
// The fax image directory with a trailing backslash; empty when not set.
std::string FaxImageDirectory();

// Whether an image record's name may name a job directory below the image
// directory: one plain component, not "." or "..", no separator or drive.
// Such names come from queue records any fax client may submit.
bool PlainImageName(const std::string& name);
// The name up to its first dot: every recipient of one job shares it.
std::string ImageJobStem(const std::string& name);

}  // namespace faxflow
