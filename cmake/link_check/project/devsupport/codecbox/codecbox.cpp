#include "devsupport/codecbox/codecbox.h"

#include "platform/platform.h"

int CodecboxVersion() { return PlatformVersion(); }
