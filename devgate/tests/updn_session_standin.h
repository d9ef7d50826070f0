// The notifications the stand-in of the transfer engine was given.
#pragma once

#include <utility>
#include <vector>

#include "platform/windows.h"

namespace devgate {
std::vector<std::pair<WORD, LPARAM>>& StandInNotifications();
}  // namespace devgate
