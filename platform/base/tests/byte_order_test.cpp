#include "platform/base/byte_order.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace lumaro {
namespace {

TEST(ByteOrder, WriterLaysFieldsOutInTheirByteOrder) {
  std::vector<std::uint8_t> out;
  ByteWriter w(out);
  w.U8(0x01);
  w.LE16(0x0302);
  w.LE32(0x07060504);
  w.BE16(0x0809);
  w.BE32(0x0A0B0C0D);
  w.LE64(0x1514131211100F0EULL);
  w.Zeros(2);
  const std::vector<std::uint8_t> golden = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
                                            0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12,
                                            0x13, 0x14, 0x15, 0x00, 0x00};
  EXPECT_EQ(out, golden);

  ByteReader r(out);
  EXPECT_EQ(r.U8(), 0x01);
  EXPECT_EQ(r.LE16(), 0x0302);
  EXPECT_EQ(r.LE32(), 0x07060504u);
  EXPECT_EQ(r.BE16(), 0x0809);
  EXPECT_EQ(r.BE32(), 0x0A0B0C0Du);
  EXPECT_EQ(r.LE64(), 0x1514131211100F0EULL);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 2u);
}

TEST(ByteOrder, SignedFieldsKeepTheirSign) {
  const std::array<std::uint8_t, 6> bytes = {0xFE, 0xFF, 0x9C, 0xFF, 0xFF, 0xFF};
  ByteReader r(bytes);
  EXPECT_EQ(r.LE16s(), -2);
  EXPECT_EQ(r.LE32s(), -100);
}

TEST(ByteOrder, ReadPastTheEndFailsOnceAndStaysFailed) {
  const std::array<std::uint8_t, 3> bytes = {1, 2, 3};
  ByteReader r(bytes);
  EXPECT_EQ(r.LE16(), 0x0201);
  EXPECT_EQ(r.LE32(), 0u);  // only one byte left
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.U8(), 0);
  EXPECT_TRUE(r.Bytes(1).empty());
  EXPECT_FALSE(r.ok());

  ByteReader lying(bytes);
  lying.Skip(4);
  EXPECT_FALSE(lying.ok());
  ByteReader exact(bytes);
  exact.Skip(3);
  EXPECT_TRUE(exact.ok());
  EXPECT_EQ(exact.remaining(), 0u);
}

}  // namespace
}  // namespace lumaro
