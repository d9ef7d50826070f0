// Devmode versions by size, the conversion between versions within each
// record's declared sizes, and the conversion entry's modes and errors.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/byte_order.h"

#include "printing/driver/devmode/tests/devmode_fields.h"
#include "printing/driver/devmode/tests/devmode_fixture.h"

namespace devmode_test {
namespace {

// A record of `bytes` bytes (8-byte aligned storage) with the given sizes.
struct Record {
  Record(std::size_t bytes, std::uint16_t size, std::uint16_t extra, std::uint8_t fill = 0)
      : storage((bytes + 7) / 8, 0) {
    std::memset(storage.data(), fill, bytes);
    Put(storage.data(), "dmSize", size);
    Put(storage.data(), "dmDriverExtra", extra);
  }
  DEVMODEW* get() { return reinterpret_cast<DEVMODEW*>(storage.data()); }
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(storage.data()); }
  std::vector<std::uint64_t> storage;
};

constexpr WORD kDriverSizes[4] = {0, 1132, 0x0300, 40};  // current private size; old version and private size

TEST(DevmodeVersion, ByDeclaredSize) {
  const struct {
    std::uint16_t size;
    std::uint16_t spec_version;
    WORD version;
  } cases[] = {{188, 0x0401, 0x0320}, {212, 0x0320, 0x0400}, {220, 0x0400, 0x0401}, {200, 0x0377, 0x0377},
               {76, 0, 0}};
  for (const auto& c : cases) {
    Record r(220, c.size, 0);
    Put(r.bytes(), "dmSpecVersion", c.spec_version);
    EXPECT_EQ(DevModeVersion(r.get()), c.version) << "dmSize " << c.size;
  }
}

TEST(ConvertDevModeTest, CopiesWithinBothRecordsDeclaredSizes) {
  // An old 188-byte record with 40 private bytes into a current one.
  Record old(188 + 40, 188, 40, 0x11);
  Put(old.bytes(), "dmSpecVersion", 0x0320);
  NTDEVMODE current;
  SetDefaultDevModeH(&current, u"P", FALSE, FALSE);
  ASSERT_TRUE(ConvertDevMode(&current.dmPublic, old.get()));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&current);
  EXPECT_EQ(Get(bytes, "dmSize"), 220u);
  EXPECT_EQ(Get(bytes, "dmDriverExtra"), 1132u);
  EXPECT_EQ(Get(bytes, "dmSpecVersion"), 0x0401u);
  EXPECT_EQ(Get(bytes, "dmDriverVersion"), 0x4006u);
  EXPECT_EQ(bytes[187], 0x11) << "the old public part is copied";
  EXPECT_EQ(Get(bytes, "dmICMMethod"), 1u) << "nothing past the old public part";
  EXPECT_EQ(bytes[220], 0x11) << "the old private part lands at the current one";
  EXPECT_EQ(bytes[259], 0x11);
  EXPECT_EQ(bytes[260], 0x00) << "the private copy stops at the shorter private part";
}

TEST(ConvertDevModeTest, RefusesRecordsWhoseSizesCannotBeTrusted) {
  NTDEVMODE current;
  SetDefaultDevModeH(&current, u"P", FALSE, FALSE);
  const NTDEVMODE before = current;
  const struct {
    const char* what;
    std::uint16_t size, extra;
  } cases[] = {{"a public part below 76 bytes", 60, 0}, {"more than 64 KiB", 220, 65400}, {"version 0", 0, 0}};
  for (const auto& c : cases) {
    Record bad(76, c.size, c.extra);
    EXPECT_FALSE(ConvertDevMode(&current.dmPublic, bad.get())) << c.what;
    EXPECT_FALSE(ConvertDevMode(bad.get(), &current.dmPublic)) << c.what;
    EXPECT_EQ(std::memcmp(&current, &before, sizeof current), 0) << c.what;
  }
}

TEST(CommonDrvConvertDevmodeTest, ModesSizesAndErrors) {
  NTDEVMODE source;
  SetDefaultDevModeH(&source, u"P", FALSE, FALSE);
  source.dmPublic.dmCopies = 4;

  SetLastError(0);
  EXPECT_FALSE(CommonDrvConvertDevmode(u"P", &source.dmPublic, nullptr, nullptr, 1, kDriverSizes));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << "no size";

  NTDEVMODE target;
  SetDefaultDevModeH(&target, u"P", FALSE, FALSE);
  LONG size = 1351;
  EXPECT_FALSE(CommonDrvConvertDevmode(u"P", &source.dmPublic, &target.dmPublic, &size, 1, kDriverSizes));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << "mode 1, one byte short";
  size = 1352;
  EXPECT_TRUE(CommonDrvConvertDevmode(u"P", &source.dmPublic, &target.dmPublic, &size, 1, kDriverSizes));
  EXPECT_EQ(size, 1352);
  EXPECT_EQ(target.dmPublic.dmCopies, 4);

  Record old(188 + 40, 0, 0);
  size = 227;
  SetLastError(0);
  EXPECT_FALSE(CommonDrvConvertDevmode(u"P", &source.dmPublic, old.get(), &size, 2, kDriverSizes));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER) << "mode 2, one byte short";
  EXPECT_EQ(size, 228) << "the needed size";
  EXPECT_TRUE(CommonDrvConvertDevmode(u"P", &source.dmPublic, old.get(), &size, 2, kDriverSizes));
  EXPECT_EQ(size, 228);
  EXPECT_EQ(Get(old.bytes(), "dmSize"), 188u);
  EXPECT_EQ(Get(old.bytes(), "dmDriverExtra"), 40u);
  EXPECT_EQ(Get(old.bytes(), "dmSpecVersion"), 0x0320u);
  EXPECT_EQ(Get(old.bytes(), "dmDriverVersion"), 0x0300u);
  EXPECT_EQ(Get(old.bytes(), "dmCopies"), 4u);
  const std::uint8_t* privatePart = old.bytes() + 188;
  EXPECT_EQ(lumaro::LoadLE32(privatePart), 0x02123859u) << "the private part follows at 188";

  size = 100;
  EXPECT_FALSE(CommonDrvConvertDevmode(u"P", &source.dmPublic, &target.dmPublic, &size, 4, kDriverSizes));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(size, 1352);
  EXPECT_EQ(CommonDrvConvertDevmode(u"P", &source.dmPublic, &target.dmPublic, &size, 4, kDriverSizes), 2);
  EXPECT_EQ(CommonDrvConvertDevmode(u"P", &source.dmPublic, &target.dmPublic, &size, 3, kDriverSizes), 2);
}

}  // namespace
}  // namespace devmode_test
