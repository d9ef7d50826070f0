// Every operation, every source kind and every brush kind: the generated row
// routines against the portable evaluator, byte for byte over the whole band,
// with band, source and pattern between guard pages.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "printing/plugins/deepraster/rop_codegen.h"
#include "printing/plugins/deepraster/rop_names.h"
#include "printing/plugins/deepraster/tests/blit_fixture.h"

namespace deepraster::test {
namespace {

// One parameter of the suite: the shape of the source, whether it goes through a colour table, and
// the bit at which its first pixel lies.
struct SourceKind {
  const char* what;
  std::uint8_t planes = 0;  // 0: no source
  std::uint8_t bitsPerPixel = 0;
  bool table = false;
  int bitOffset = -1;  // -1: varied from 1 to 7 by code
};

class GeneratedCode : public testing::TestWithParam<SourceKind> {
 protected:
  void SetUp() override {
    // The test insists on the generated path, so a machine that cannot generate code has to skip
    // rather than fail.
    if (!CodeGenerationAvailable()) GTEST_SKIP() << "no code generation on this machine";
  }
};

// kPattern and kMonoRecoloured use the same pattern brush; the latter also has a one-bit pattern
// attached.
enum BrushKind { kNoBrush, kSolid, kPattern, kMonoRecoloured };

// The skipped bits count towards the row and the sum is rounded up: 2 one-bit pixels from bit 7
// need 2 bytes, as do 3 nibbles from nibble 1.
std::uint32_t SourceRowBytes(const SourceKind& k, std::uint32_t width, int bitOffset) {
  if (k.bitsPerPixel == 1) return (bitOffset + width + 7) / 8;
  if (k.bitsPerPixel == 4) return (bitOffset + width + 1) / 2;
  return width;
}

TEST_P(GeneratedCode, MatchesTheEvaluatorForEveryCodeAndBrush) {
  const SourceKind& kind = GetParam();
  CSMemCollection memory;
  // The seed depends only on the kind, so a failing case comes back when the same build runs
  // again.
  std::mt19937 random(1234 + kind.planes * 31 + kind.bitsPerPixel * 7 + kind.bitOffset);
  std::uint8_t table[3 * 256];
  FillRandom(random, table, sizeof table);
  for (int code = 0; code < 256; ++code) {
    for (int brushKind : {kNoBrush, kSolid, kPattern, kMonoRecoloured}) {
      SCOPED_TRACE(testing::Message() << kind.what << " code " << std::hex << code << " brush " << brushKind);
      const std::uint16_t width = static_cast<std::uint16_t>(1 + random() % 257);
      const std::int16_t x = static_cast<std::int16_t>(random() % 24);
      const std::uint16_t stride = static_cast<std::uint16_t>((x + width) | 1);  // odd strides
      // The band ends at the blit's right edge and has one row more than the blit's three. Stray
      // writes into the spare row or the stride padding are caught, since whole copies are
      // compared.
      GuardedBitmap band(static_cast<std::uint16_t>(x + width), 4, 3, 8, stride);
      FillRandom(random, band.bits(), band.bytes.size());
      const int bitOffset = kind.bitOffset >= 0 ? kind.bitOffset : 1 + code % 7;
      std::unique_ptr<GuardedBitmap> source;
      if (kind.planes != 0) {
        const std::uint16_t rowBytes = static_cast<std::uint16_t>(SourceRowBytes(kind, width, bitOffset) | 1);
        source = std::make_unique<GuardedBitmap>(width, 3, kind.planes, kind.bitsPerPixel, rowBytes);
        FillRandom(random, source->bits(), source->bytes.size());
      }
      PatternBrush pattern(static_cast<std::uint16_t>(1 + random() % 19), static_cast<std::uint16_t>(1 + random() % 5));
      FillRandom(random, pattern.brush.pattern, pattern.block.size());
      // The subtraction wraps in unsigned arithmetic and the cast brings the sign back: a
      // remainder of 5 becomes -27. Origins thus run from -32 to 31 and also test negative phases.
      pattern.brush.originX = static_cast<std::int16_t>(random() % 64 - 32);
      pattern.brush.originY = static_cast<std::int16_t>(random() % 64 - 32);
      pattern.brush.colour = random() & 0xFFFFFF;
      RPBRUSH solid{};
      solid.colour = random() & 0xFFFFFF;
      std::vector<std::uint8_t> monoBytes;
      if (brushKind == kMonoRecoloured) {
        const std::uint16_t bytesPerRow = static_cast<std::uint16_t>((pattern.brush.patternWidth + 7) / 8);
        // Header and bits share one block, the bits filling what follows the header. The brush
        // only points into this vector, so it has to outlive both blits.
        monoBytes.resize(sizeof(RPMONOPATTERN) + bytesPerRow * pattern.brush.patternHeight);
        auto* mono = reinterpret_cast<RPMONOPATTERN*>(monoBytes.data());
        *mono = RPMONOPATTERN{1, 2, static_cast<std::uint16_t>(pattern.brush.patternWidth),
                              static_cast<std::uint16_t>(pattern.brush.patternHeight), bytesPerRow};
        FillRandom(random, mono->Bits(), monoBytes.size() - sizeof(RPMONOPATTERN));
        pattern.brush.monoPattern = mono;
      }
      const DRAWMODE mode = Mode(random() & 0xFFFFFF, random() & 0xFFFFFF);
      BlitRequest q;
      q.x = x, q.y = static_cast<std::int16_t>(random() % 2), q.width = width, q.height = 3;
      q.source = source ? &source->descriptor : nullptr;
      q.rop = static_cast<std::uint8_t>(code);
      q.brush = brushKind == kNoBrush ? nullptr : brushKind == kSolid ? &solid : &pattern.brush;
      q.mode = &mode;
      q.colourTable = kind.table ? table : nullptr;
      // Two, 16 or 256 entries according to the depth; the 768-byte table holds the largest case.
      q.colours = kind.table ? static_cast<std::uint16_t>(1u << kind.bitsPerPixel) : 0;
      // The kind without a source keeps the default -1 and so gets a varied offset above, which is
      // put back to 0 here.
      q.bitOffset = static_cast<std::uint16_t>(kind.bitsPerPixel == 8 || kind.planes == 0 ? 0 : bitOffset);

      const std::vector<std::uint8_t> before = band.Copy();
      if (source == nullptr && (RopFlags[code] & kRopUsesSource) != 0) {
        // An operation that reads a source draws nothing without one.
        ASSERT_EQ(BlitBand(&memory, &band.descriptor, &band.descriptor, q), 0);
        ASSERT_EQ(LastBlitPath(), BlitPath::kNone);
        ASSERT_EQ(before, band.Copy());
        continue;
      }
      Seams().forceEvaluator = false;
      ASSERT_EQ(BlitBand(&memory, &band.descriptor, &band.descriptor, q), 0);
      ASSERT_EQ(LastBlitPath(), BlitPath::kGenerated);
      const std::vector<std::uint8_t> generated = band.Copy();
      // Many operations read the destination, so the evaluator must start from the same bytes as
      // the generated routine did.
      band.Set(before);
      Seams().forceEvaluator = true;
      ASSERT_EQ(BlitBand(&memory, &band.descriptor, &band.descriptor, q), 0);
      // Cleared before the next assertions, because a failing ASSERT leaves the test at once and
      // the shared seam would stay forced for later tests.
      Seams().forceEvaluator = false;
      ASSERT_EQ(LastBlitPath(), BlitPath::kEvaluator);
      ASSERT_EQ(generated, band.Copy());
    }
  }
  EXPECT_EQ(memory.GetAmountAllocated(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, GeneratedCode,
    testing::Values(SourceKind{"none"}, SourceKind{"bits", 1, 1, false, 0}, SourceKind{"bits expanded", 1, 1},
                    SourceKind{"bits through a table", 1, 1, true, 0}, SourceKind{"nibbles even", 1, 4, true, 0},
                    SourceKind{"nibbles odd", 1, 4, true, 1}, SourceKind{"bytes", 1, 8, false, 0},
                    SourceKind{"bytes through a table", 1, 8, true, 0}, SourceKind{"planes", 3, 8, false, 0}),
    [](const testing::TestParamInfo<SourceKind>& info) {
      std::string name = info.param.what;
      // Test names may not contain spaces, so "bits through a table" becomes
      // "bits_through_a_table".
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

// Routines are written into a page of their own that is never writable and
// executable at once, during a long series of blits.
TEST(CodePage, NeverWritableAndExecutable) {
  if (!CodeGenerationAvailable()) GTEST_SKIP();
  CSMemCollection memory;
  GuardedBitmap band(64, 8, 3, 8, 64);
  // Steps of 5 take in both 0 and 255. No request has a source, so codes that read one draw
  // nothing.
  for (int code = 0; code < 256; code += 5) {
    BlitRequest q;
    q.width = 64, q.height = 8, q.rop = static_cast<std::uint8_t>(code);
    ASSERT_EQ(BlitBand(&memory, &band.descriptor, nullptr, q), 0);
    EXPECT_FALSE(AnyWritableExecutableMapping()) << code;
  }
}

// The writer refuses to run past its room, and the blit then evaluates.
TEST(CodePage, WriterStopsAtTheEndOfItsRoom) {
  std::uint8_t room[16] = {};
  // The writer is told of only 8 of the 16 bytes; the upper half stays zero unless it writes past
  // its room.
  CodeWriter writer(room, 8);
  RopCase rop;
  rop.code = 0x17;
  rop.count = 4;
  EXPECT_FALSE(EmitRopRoutine(rop, &writer));
  EXPECT_TRUE(writer.Overflowed());
  for (int i = 8; i < 16; ++i) EXPECT_EQ(room[i], 0) << i;
}

}  // namespace
}  // namespace deepraster::test
