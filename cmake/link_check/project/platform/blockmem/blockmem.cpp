#include "platform/blockmem/blockmem.h"

#include "platform/platform.h"

int BlockmemVersion() { return PlatformVersion(); }
