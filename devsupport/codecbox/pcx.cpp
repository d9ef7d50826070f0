// placeholder
#include "devsupport/codecbox/codings.h"

namespace codecbox {

const CodecOps kPcxCodec{};

}  // namespace codecbox
