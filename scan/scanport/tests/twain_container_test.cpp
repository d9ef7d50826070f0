// Containers an application makes badly: each is refused with TWCC_BADVALUE,
// nothing is read past its block (the sanitizers watch), and the value the
// source holds is unchanged.
#include <cstring>

#include "platform/base/byte_order.h"
#include "scan/scanport/tests/twain_fixture.h"

namespace scanport::test {
namespace {

using lumaro::twain::Fix32Bits;

// A movable block of `size` bytes holding `header` (and zeros after it).
HGLOBAL Block(std::size_t size, const std::vector<std::uint8_t>& header) {
  // A movable block yields a handle, not an address, so it must be locked before the copy. Zero
  // filling gives the enumerations items of 0, which is TWPT_BW for a pixel type.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* p = static_cast<std::uint8_t*>(GlobalLock(h));
  // The smaller length wins, so a short block gets a cut header: 10 bytes keep an enumeration's
  // type, count and current index but lose the default index.
  std::memcpy(p, header.data(), std::min(size, header.size()));
  GlobalUnlock(h);
  return h;
}

// An enumeration header: item type, count, current and default index.
std::vector<std::uint8_t> EnumerationHeader(TW_UINT16 type, TW_UINT32 count, TW_UINT32 current) {
  // Fields are stored at packed offsets, the 32-bit count directly after the 16-bit type, with no
  // padding between them.
  std::vector<std::uint8_t> h(kEnumerationItemsOffset);
  lumaro::StoreLE16(h.data(), type);
  lumaro::StoreLE32(h.data() + 2, count);
  lumaro::StoreLE32(h.data() + 6, current);
  lumaro::StoreLE32(h.data() + 10, 0);
  return h;
}

// A one value container whose item fills only the low 16 bits; the upper half stays zero. For
// TWTY_FIX32 those low bits are the whole part, so 150 reads as 150.0.
std::vector<std::uint8_t> OneValueHeader(TW_UINT16 type, TW_UINT16 item) {
  std::vector<std::uint8_t> h(sizeof(TW_ONEVALUE));
  lumaro::StoreLE16(h.data(), type);
  lumaro::StoreLE16(h.data() + 2, item);
  return h;
}

class TwainContainerTest : public TwainTest {};

TEST_F(TwainContainerTest, BadContainersAreRefusedAndChangeNothing) {
  OpenSource();
  HGLOBAL freed = Block(sizeof(TW_ONEVALUE), OneValueHeader(TWTY_UINT16, TWPT_GRAY));
  GlobalFree(freed);
  // Sizes and indices are picked so that one defect stands out. Current index 999 is valid for the
  // claimed 1000 items, leaving the 4-byte room (two 16-bit items) as the fault; 68 bytes do hold
  // two 34-byte TWTY_STR32 items, so there the type is at fault.
  struct Case {
    const char* what;
    TW_UINT16 cap, con_type;
    HGLOBAL container;  // made for the case; freed after it
  } cases[] = {
      {"no container", ICAP_PIXELTYPE, TWON_ONEVALUE, HGLOBAL()},
      {"a freed container", ICAP_PIXELTYPE, TWON_ONEVALUE, freed},
      {"a one value shorter than its item", ICAP_PIXELTYPE, TWON_ONEVALUE, Block(3, OneValueHeader(TWTY_UINT16, 1))},
      {"an enumeration shorter than its header", ICAP_PIXELTYPE, TWON_ENUMERATION,
       Block(10, EnumerationHeader(TWTY_UINT16, 1, 0))},
      {"an enumeration claiming 1000 items in room for 2", ICAP_PIXELTYPE, TWON_ENUMERATION,
       Block(kEnumerationItemsOffset + 4, EnumerationHeader(TWTY_UINT16, 1000, 999))},
      {"an enumeration of no items", ICAP_PIXELTYPE, TWON_ENUMERATION,
       Block(kEnumerationItemsOffset + 4, EnumerationHeader(TWTY_UINT16, 0, 0))},
      {"a current index past the items", ICAP_PIXELTYPE, TWON_ENUMERATION,
       Block(kEnumerationItemsOffset + 4, EnumerationHeader(TWTY_UINT16, 2, 2))},
      {"an item type without a size", ICAP_PIXELTYPE, TWON_ENUMERATION,
       Block(kEnumerationItemsOffset + 68, EnumerationHeader(TWTY_STR32, 2, 0))},
      {"an item type not the capability's", ICAP_PIXELTYPE, TWON_ONEVALUE,
       Block(sizeof(TW_ONEVALUE), OneValueHeader(TWTY_UINT32, TWPT_GRAY))},
      {"a range", ICAP_PIXELTYPE, TWON_RANGE, Block(64, OneValueHeader(TWTY_UINT16, TWPT_GRAY))},
      {"an unknown container type", ICAP_PIXELTYPE, 99, Block(64, OneValueHeader(TWTY_UINT16, TWPT_GRAY))},
      {"a resolution enumeration claiming 1000 items", ICAP_XRESOLUTION, TWON_ENUMERATION,
       Block(kEnumerationItemsOffset + 8, EnumerationHeader(TWTY_FIX32, 1000, 1))},
      {"a resolution one value of 2 bytes", ICAP_XRESOLUTION, TWON_ONEVALUE, Block(4, OneValueHeader(TWTY_FIX32, 150))},
      {"a transfer count in an enumeration", CAP_XFERCOUNT, TWON_ENUMERATION,
       Block(kEnumerationItemsOffset + 2, EnumerationHeader(TWTY_INT16, 1, 0))},
  };
  // Nothing is reset between cases, so a value let in by one of them would still show in the
  // queries after the loop.
  for (const Case& c : cases) {
    EXPECT_EQ(app_->SetContainer(c.cap, c.con_type, c.container), TWRC_FAILURE) << c.what;
    EXPECT_EQ(app_->Condition(), TWCC_BADVALUE) << c.what;
    // The first case has no block and the second was freed before the table was built; freeing
    // that one here would be a double free.
    if (c.container && c.container != freed) GlobalFree(c.container);
  }
  EXPECT_EQ(app_->Query(ICAP_PIXELTYPE, MSG_GETCURRENT).items, std::vector<TW_UINT32>{TWPT_RGB});
  // An accepted enumeration could narrow the list of supported values, so its length is checked as
  // well as the current value.
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GET).items.size(), 7u);
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GETCURRENT).items, std::vector<TW_UINT32>{Fix32Bits(300, 0)});
  // The count of -1 is sign-extended to 32 bits, hence 0xFFFFFFFF; in TWAIN it means any number of
  // transfers.
  EXPECT_EQ(app_->Query(CAP_XFERCOUNT, MSG_GETCURRENT).items, std::vector<TW_UINT32>{TW_UINT32(-1)});
}

}  // namespace
}  // namespace scanport::test
