// The watched management objects: a change report reaches the device window,
// which keeps the value in the device record, where another process reads
// it, numbers and texts alike.
#include <string>

#include "devgate/tests/client_peer.h"
#include "devgate/tests/connection_fixture.h"

namespace devgate::test {
namespace {

// The table indexes the device window watches, in their entries' order.
constexpr WORD kWatched[] = {8,  29, 35, 25,  76,  77, 26, 82, 83, 30, 28, 99,  127, 152, 86,
                             88, 21, 126, 125, 17, 19, 46, 65, 64, 66, 158, 159, 160, 167};

BYTE TypeOf(WORD index) {
  PmlObjectEntry entry{};
  vdiPMLGetOIInfo(index, &entry);
  return entry.type;
}

class WatchedValuesTest : public ConnectionTest {
 protected:
  void Watch(DWORD registration, int position) { ConnectionTest::Watch(registration, kWatched[position]); }
  static LONG EntryValue(int position) {
    return static_cast<LONG>(RecordWord(kWatchedAt + kEntrySize * static_cast<std::size_t>(position) + 36));
  }
};

TEST_F(WatchedValuesTest, AReportedValueIsReadFromTheRecordInAnotherProcess) {
  int text_position = -1;
  for (int i = 0; i < 29 && text_position < 0; ++i)
    if (TypeOf(kWatched[i]) == 4) text_position = i;
  ASSERT_GE(text_position, 0) << "a watched text object";
  ASSERT_EQ(TypeOf(kWatched[0]), 8) << "object 8 holds a number";

  DWORD registration = ConnectWithRegistration();
  Watch(registration, 0);
  Watch(registration, text_position);
  Script("set " + Oid(kWatched[0]) + " 1");
  Script("set " + Oid(kWatched[text_position]) + " Hello");
  ASSERT_TRUE(PumpUntil([&] { return EntryValue(0) == 1 && EntryValue(text_position) == 5; }, 10000))
      << "the window kept both reports";

  ClientPeer peer("watcher");
  ASSERT_TRUE(peer.window());
  EXPECT_EQ(peer.Run("watched 0"), 1);
  EXPECT_EQ(peer.Run("watched " + std::to_string(text_position)), 5) << "a text's length";
  std::string seen;
  for (int k = 0; k < 6; ++k) {
    LRESULT byte = peer.Run("watchedbyte " + std::to_string(text_position) + " " + std::to_string(k));
    if (byte < 0) break;
    seen += static_cast<char>(byte);
  }
  EXPECT_EQ(seen, "Hello");
  peer.Run("quit");
}

}  // namespace
}  // namespace devgate::test
