// The modules' function tables: each module's slots in their fixed order, and
// the answer to module message 9.
#pragma once

#include "devgate/devgate.h"

namespace devgate {

// Message 9 for module `module` (1 to 12): with a null table the size the
// module's table needs, -287 for a table of another size, else 0 with its
// slots filled. Slots of entries that this build of the library does not
// carry yet are null.
LONG AnswerFuncTable(WORD module, ULONG_PTR table);

}  // namespace devgate
