#include "devgate/devgate.h"

#include "devsupport/codecbox/codecbox.h"
#include "platform/blockmem/blockmem.h"

int DevgateVersion() { return CodecboxVersion() + BlockmemVersion(); }
