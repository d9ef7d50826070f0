// BMP coding (13): the table entry.
#include "devsupport/codecbox/bmp_format.h"
#include "devsupport/codecbox/codings.h"

namespace codecbox {

// Designated initialisers must follow the order in which the members are declared. A member not
// named here gets its default value, so an operation added to the struct must be entered here too.
const CodecOps kBmpCodec{
    .encoder = {.open = bmp::EncoderOpen,
                .options = bmp::EncoderOptions,
                .header = bmp::EncoderHeader,
                .rowSizes = bmp::EncoderRowSizes,
                .row = bmp::EncoderRow},
    .encoderClose = bmp::EncoderClose,
    .decoder = {.open = bmp::DecoderOpen,
                .header = bmp::DecoderHeader,
                .rowSizes = bmp::DecoderRowSizes,
                .row = bmp::DecoderRow},
    .decoderClose = bmp::DecoderClose,
};

}  // namespace codecbox
