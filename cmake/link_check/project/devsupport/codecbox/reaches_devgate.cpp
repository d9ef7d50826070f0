// Reaches a library that codecbox may not link.
#include "devgate/devgate.h"

int CodecboxReachesDevgate() { return DevgateVersion(); }
