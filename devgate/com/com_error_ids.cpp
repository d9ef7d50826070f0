#include "devgate/com/com_error_ids.h"

namespace devgate {
namespace {

struct CodeBlock {
  LONG base;       // the codes are base - 1 down to base - count
  LONG count;
  UINT first_text;
  LONG texts;      // the block's first codes that have a text of their own
};

// The runs of texts lie close together in the string table: a code past its
// block's texts would reach another block's, so it has the generic text.
constexpr CodeBlock kBlocks[] = {
    {-256, 256, 9301, 21},   // COM: -257 to -277
    {-512, 256, 9441, 19},   // MLC: -513 to -531
    {-768, 256, 9491, 24},   // PML: -769 to -792
    {-1024, 256, 9551, 0},   // SCHD
    {-1280, 256, 9361, 18},  // DEV: -1281 to -1298
    {-1536, 256, 9471, 13},  // PARM: -1537 to -1549
    {-1792, 256, 9581, 149}, // UPDN: -1793 to -1941
    {-2048, 256, 9346, 0},   // UIM
    {-2304, 256, 9741, 8},   // STAT: -2305 to -2312
    {-2560, 256, 9391, 1},   // FLOG: -2561
    {-2816, 512, 9331, 0},   // PRT
};

}  // namespace

UINT ErrorTextId(VdiError code) {
  for (const CodeBlock& b : kBlocks) {
    LONG k = b.base - code;
    if (k >= 1 && k <= b.count) return k <= b.texts ? b.first_text + static_cast<UINT>(k) - 1 : kGenericErrorText;
  }
  return kGenericErrorText;
}

}  // namespace devgate
