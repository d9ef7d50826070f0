// Image-server proxies drawn through the stand-in library staged in the
// test's root and named in its settings.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/registry.h"
#include "platform/testing/test_root.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/image_server.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/procedure_tables.h"
#include "printing/render/bandmill/tests/context_fixture.h"
#include "printing/render/bandmill/tests/dib_fixture.h"
#include "printing/render/bandmill/tests/fake_iss_picture.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

class ImageServerBltTest : public lumaro::test::RootedTest {
 protected:
  // Stores the library name that the binding looks up; a second call replaces the first name. The
  // length counts the terminating zero, as REG_SZ data requires. A failed ASSERT leaves only this
  // function, not the test that called it.
  void Name(const char* library) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kImageServerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    ASSERT_EQ(RegSetValueEx(key, kImageServerNameValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(library),
                            static_cast<DWORD>(std::strlen(library) + 1)),
              0);
    RegCloseKey(key);
  }
};

// A 24-bit proxy DIB header of the server's picture size.
Dib ProxyDib(int width, int height, std::uint32_t compression) {
  Dib d = MakeDib(width, height, 24, [](int, int) { return 0u; });
  d.header()->biCompression = compression;
  // The four proxy bytes take the place of the picture's bits, while the header still gives the
  // full width and height. The first byte is the mode that ProxyPiece also sets.
  d.bits = {'N', 0, 0, 0};
  return d;
}

std::int16_t Draw(RBPAGEHANDLE* h, void* dev, const Dib& d, std::int16_t x, std::int16_t y, std::int16_t w,
                  std::int16_t hh) {
  DRAWMODE mode{};
  mode.bkMode = 2, mode.bkColor = 0xFFFFFF;
  return RBStretchDIBits(h, dev, 0, x, y, w, hh, 0, 0, static_cast<std::int16_t>(d.header()->biWidth),
                         static_cast<std::int16_t>(d.header()->biHeight), d.bits.data(), d.header(), nullptr,
                         0x00CC0020, nullptr, &mode, nullptr, 65528, 0, nullptr);
}

TEST_F(ImageServerBltTest, AProxyDrawsAsThePlainPicture) {
  Name("issfake.dll");
  const Dib proxy = ProxyDib(30, 20, 0x0F);
  const Dib plain = MakeDib(30, 20, 24, [](int x, int y) { return IssPixel(x, y); });
  auto draw = [](const Dib& d) {
    return [&d](RBPAGEHANDLE* h, void* dev) {
      // The first draw is 1:1 and reaches from the first band of 20 rows into the second. The next
      // one stretches to 61 x 47, not a whole factor, and covers rows 5 to 51, so it crosses all
      // three bands. Both answer the 20 source rows, not the rows drawn.
      EXPECT_EQ(Draw(h, dev, d, 3, 2, 30, 20), 20);
      EXPECT_EQ(Draw(h, dev, d, 40, 5, 61, 47), 20);
    };
  };
  // This is static state shared by the tests. It matches the four bytes of the proxy's bits while
  // that page is recorded, and must be back at 0 before the plain picture is.
  TestHost::proxySize = 4;
  auto served = RecordEntries(MakePage(120, 3, 20, 20), draw(proxy), 15);
  TestHost::proxySize = 0;
  auto stored = RecordEntries(MakePage(120, 3, 20, 20), draw(plain), 15);
  ASSERT_EQ(served->closeResult, 0);
  std::vector<std::int16_t> results;
  EXPECT_TRUE(Replay(*served, 15, 2, nullptr, &results) == Replay(*stored, 15, 2));
  for (std::int16_t r : results) EXPECT_EQ(r, 0);
}

// A proxy piece of 4 x 3 pixels drawn straight through the stretch
// procedure, for its result codes.
struct ProxyPiece {
  std::vector<std::uint8_t> object;
  explicit ProxyPiece(std::uint8_t compression, char mode = 'N') {
    object.assign(StretchPixelOffset(0) + 4, 0);
    lumaro::StoreLE16(object.data() + 4, kStretchKind);
    lumaro::StoreLE32(object.data() + 8, static_cast<std::uint32_t>(object.size()));
    // Each rectangle is left, top, right, bottom with the last two exclusive: 0, 5, 4, 8 is four
    // columns by three rows, the size stored at offsets 68 and 66 below. The 12 at offset 72 is
    // four pixels of three bytes.
    const std::int16_t rects[16] = {0, 0, 4, 10, 0, 0, 4, 10, 0, 5, 4, 8, 0, 5, 4, 8};  // A, B, C, D
    for (int i = 0; i < 16; ++i) lumaro::StoreLE16(object.data() + 12 + 2 * i, static_cast<std::uint16_t>(rects[i]));
    object[64] = compression;
    lumaro::StoreLE16(object.data() + 66, 3);
    lumaro::StoreLE16(object.data() + 68, 4);
    object[70] = 1, object[71] = 24;
    lumaro::StoreLE16(object.data() + 72, 12);
    object[StretchPixelOffset(0)] = static_cast<std::uint8_t>(mode);  // the proxy data
  }
};

TEST_F(ImageServerBltTest, ResultsOfTheBindingAndTheFetch) {
  struct Case {
    const char* what;
    const char* library;  // null: none named
    char mode;
    std::uint16_t result;
  };
  // The case with no library must come first, since nothing removes a name once it is set. Results
  // are unsigned 16-bit values, so -6 is compared as 65530.
  const Case cases[] = {{"no library named", nullptr, 'N', static_cast<std::uint16_t>(-6)},
                        {"library not found", "nosuch.dll", 'N', static_cast<std::uint16_t>(-6)},
                        {"an entry missing", "issnoclose.dll", 'N', static_cast<std::uint16_t>(-1)},
                        {"picture refused", "issfake.dll", 'X', static_cast<std::uint16_t>(-3)},
                        {"short delivery", "issfake.dll", 'S', static_cast<std::uint16_t>(-3)},
                        {"delivered", "issfake.dll", 'N', 0}};
  for (const Case& k : cases) {
    if (k.library) Name(k.library);
    ContextFixture f(15, 8, 10);
    const ProxyPiece piece(0x0F, k.mode);
    // The second attempt shows that a failure, or a binding already made, gives the same result
    // again. The reference and position are set anew so that both attempts start alike.
    for (int attempt = 0; attempt < 2; ++attempt) {
      f.c->imageRef = piece.object.data();
      f.c->x = 0, f.c->y = 5;
      EXPECT_EQ(ImageServerBlt(f.c), k.result) << k.what;
    }
    if (k.result == 0) {
      EXPECT_EQ(f.Row(5, 0)[1], IssPixel(1, 5) & 0xFF) << k.what;
    }
    // A library that lacked an entry is not kept loaded.
    if (k.result == static_cast<std::uint16_t>(-1)) {
      EXPECT_EQ(GetModuleHandle("issnoclose.dll"), nullptr) << k.what;
    }
  }
}

TEST_F(ImageServerBltTest, RotatedAndBottomCountedFlagsReachTheCall) {
  Name("issfake.dll");
  struct Case {
    const char* what;
    // The high four bits select the flags: 0x10 is passed on as 0x10, 0x20 as 4 and 0x40 as 8, so
    // 0x5F gives 0x18. Rotation swaps x with y and width with height. Counting from the bottom
    // turns rows 5 to 8 of 10 into y = 10 - 8 = 2.
    std::uint8_t compression;
    IssCall call;
  };
  // C is columns 0 to 4, rows 5 to 8 of A's 10 rows.
  const Case cases[] = {{"plain", 0x0F, {0, 5, 4, 3, 0}},
                        {"rotated", 0x1F, {5, 0, 3, 4, 0x10}},
                        {"flag 4", 0x2F, {0, 5, 4, 3, 4}},
                        {"bottom counted", 0x4F, {0, 2, 4, 3, 8}},
                        {"rotated, bottom counted", 0x5F, {2, 0, 3, 4, 0x18}}};
  for (const Case& k : cases) {
    ContextFixture f(15, 8, 10);
    const ProxyPiece piece(k.compression);
    f.c->imageRef = piece.object.data();
    f.c->y = 5;
    ImageServerBlt(f.c);
    const HMODULE server = GetModuleHandle("issfake.dll");
    ASSERT_NE(server, nullptr);
    using LastCallProc = const IssCall* (*)();
    const IssCall* last = reinterpret_cast<LastCallProc>(GetProcAddress(server, "IssLastCall"))();
    EXPECT_EQ(last->x, k.call.x) << k.what;
    EXPECT_EQ(last->y, k.call.y) << k.what;
    EXPECT_EQ(last->width, k.call.width) << k.what;
    EXPECT_EQ(last->height, k.call.height) << k.what;
    EXPECT_EQ(last->flags, k.call.flags) << k.what;
  }
}

}  // namespace
}  // namespace bandmill::test
