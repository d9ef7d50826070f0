#include "platform/platform.h"

int PlatformVersion() { return 1; }
