// The Com module's services that need no shared state: the highest bit of
// a mask, global memory blocks kept per holder, and yielding.
#include <gtest/gtest.h>

#include "devgate/com/com_services.h"

namespace {

TEST(ServicesTest, TheHighestBitOfAMask) {
  struct Case {
    DWORD value;
    int bit;
  } cases[] = {{0, -1}, {1, 0}, {0x10, 4}, {0x600, 10}, {0x800, 11}, {0x80000000u, 31}, {0xFFFFFFFFu, 31}};
  for (const auto& c : cases) EXPECT_EQ(devgate::VdiHighestBit(c.value), c.bit) << std::hex << c.value;
}

TEST(ServicesTest, OneGlobalBlockPerHolder) {
  void* holder = nullptr;
  devgate::VdiGlobalAlloc(&holder, 64);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(static_cast<BYTE*>(holder)[63], 0) << "zero-filled";
  void* kept = holder;
  devgate::VdiGlobalAlloc(&holder, 128);
  EXPECT_EQ(holder, kept) << "a holder keeps its one block";
  devgate::VdiGlobalFree(&holder);
  EXPECT_EQ(holder, nullptr);
  devgate::VdiGlobalFree(&holder);
  devgate::VdiGlobalAlloc(nullptr, 8);
  devgate::VdiGlobalFree(nullptr);
  int not_a_block = 0;
  void* stranger = &not_a_block;
  devgate::VdiGlobalFree(&stranger);
  EXPECT_EQ(stranger, &not_a_block) << "an address that is no block of the library is left alone";
}

int polls = 0;
void CountPoll() { ++polls; }

TEST(ServicesTest, YieldingDispatchesAndPassesAQuitOn) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "YieldWindow";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("YieldWindow", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  devgate::SetChannelPoll(CountPoll);
  PostMessage(hwnd, WM_USER, 0, 0);
  PostMessage(hwnd, WM_USER, 0, 0);
  devgate::VdiYield(nullptr, TRUE);
  EXPECT_EQ(polls, 2) << "a poll after each message";
  EXPECT_EQ(lumaro::user::PendingMessageCount(), 0u);
  PostQuitMessage(3);
  PostMessage(hwnd, WM_USER, 0, 0);
  devgate::VdiYield(nullptr, FALSE);
  EXPECT_EQ(lumaro::user::PendingMessageCount(), 0u) << "the posted message was dispatched before the quit";
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0)) << "the quit is posted again for the outer loop";
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(devgate::VdiYieldWindowCheck(hwnd, -5), -5);
  EXPECT_EQ(devgate::VdiYieldWindowCheck(hwnd, 0), 0);
  DestroyWindow(hwnd);
  EXPECT_EQ(devgate::VdiYieldWindowCheck(hwnd, 0), kVdiWindowGone);
  devgate::SetChannelPoll(nullptr);
}

}  // namespace
