// Registered window messages: one number per name (compared regardless of
// case) in every process of a root, from 0xC000 on; 0 for an empty name or
// when the root's list cannot be read.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

PLATFORM_API UINT RegisterWindowMessage(LPCSTR name);
PLATFORM_API UINT RegisterWindowMessageW(LPCWSTR name);
