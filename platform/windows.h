// Every facility of the platform layer in one header, as the suite's code
// includes <windows.h>.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_mapping.h"
#include "platform/kernel/files.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/resources.h"
#include "platform/kernel/threads.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
