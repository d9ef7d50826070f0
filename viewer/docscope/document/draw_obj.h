// The drawing objects of a page and their list live in the drawobj module.
#pragma once

#include "viewer/docscope/drawobj/drawobj.h"
