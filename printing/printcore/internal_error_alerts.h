// The status monitor alert that reports an internal error code of the
// printing system to the user: every alert is a message box (the spooler's
// threads have no window that could host a modeless one).
#pragma once

#include <cstdint>

// The alert code of an error code; a catch-all alert for codes not listed.
std::uint32_t InternalErrorAlert(std::int32_t error);
