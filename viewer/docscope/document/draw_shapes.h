// The drawing object classes live in the drawobj module.
#pragma once

#include "viewer/docscope/drawobj/drawobj.h"
