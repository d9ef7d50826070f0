// The portable evaluator of the ternary operations: a small stack machine
// that walks the operation's name for every pixel. It is the fallback where
// no code can be generated and the reference the generated code is held to.
#include <string>

#include "printing/plugins/deepraster/rop_case.h"
#include "printing/plugins/deepraster/rop_names.h"

namespace deepraster {

std::uint8_t EvaluateRopName(const char* name, std::uint8_t d, std::uint8_t s, std::uint8_t p) {
  std::uint8_t stack[16];
  int top = 0;
  for (const char* c = name; *c != '\0'; ++c) {
    switch (*c) {
      case 'D': stack[top++] = d; break;
      case 'S': stack[top++] = s; break;
      case 'P': stack[top++] = p; break;
      case '0': stack[top++] = 0; break;
      case 'n': stack[top - 1] = static_cast<std::uint8_t>(255 - stack[top - 1]); break;
      default: {
        const std::uint8_t b = stack[--top], a = stack[top - 1];
        stack[top - 1] = *c == 'a' ? (a < b ? a : b) : *c == 'o' ? (a > b ? a : b) : static_cast<std::uint8_t>(a ^ b);
      }
    }
  }
  return stack[0];
}

void EvaluateRopRow(const RopCase& r, const std::uint8_t* source, std::uint8_t* destination,
                    const std::uint8_t* pattern) {
  const std::string name = RopName(r.code);
  for (int plane = 0; plane < 3; ++plane) {
    std::uint8_t* d = destination + static_cast<std::size_t>(plane) * r.destinationStride;
    const std::uint8_t* p = r.patterned ? pattern + static_cast<std::size_t>(plane) * r.patternWidth : nullptr;
    std::uint32_t column = r.patternPhase;
    for (std::uint32_t i = 0; i < r.count; ++i) {
      std::uint8_t s = 0;
      if (source != nullptr) {
        if (r.sourceBits == 1) {
          s = (source[i / 8] & (0x80 >> (i % 8))) ? r.back[plane] : r.text[plane];
        } else {
          s = source[static_cast<std::size_t>(plane) * r.sourceStride + i];
        }
      }
      const std::uint8_t pv = p != nullptr ? p[column] : r.solid[plane];
      d[i] = EvaluateRopName(name.c_str(), d[i], s, pv);
      if (p != nullptr && ++column == r.patternWidth) column = 0;
    }
  }
}

}  // namespace deepraster
