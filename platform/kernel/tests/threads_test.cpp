/*
 * Holds a worker thread back with `release`, so that its handle can be checked both while it runs
 * and after it returns. Message boxes are checked apart from that, for the answers they give and
 * the record they leave.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

// Not set back to false, so a second test using Worker would see it return at once.
std::atomic<bool> release{false};

DWORD Worker(LPVOID parameter) {
  while (!release) Sleep(1);
  return *static_cast<DWORD*>(parameter) + 1;
}

TEST(ThreadsTest, AThreadHandleIsSignalledWhenItsFunctionReturns) {
  DWORD input = 41, id = 0, code = 0;
  HANDLE t = CreateThread(nullptr, 0, Worker, &input, 0, &id);
  ASSERT_TRUE(t);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_EQ(WaitForSingleObject(t, 20), WAIT_TIMEOUT);
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  release = true;
  // This wait also keeps `input` alive until the worker has read it: 41 + 1 gives the 42 below.
  EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_TRUE(CloseHandle(t));
  EXPECT_FALSE(GetExitCodeThread(t, &code));
}

TEST(MessageBoxTest, AnswersTheRootsDefaultAndRecordsWhatItShowed) {
  lumaro::test::TestRoot root;
  EXPECT_EQ(MessageBox(nullptr, "Really?", "Question", MB_YESNO), IDYES);
  ASSERT_TRUE(lumaro::SetMessageBoxAnswer(IDNO));
  EXPECT_EQ(MessageBox(nullptr, "Two\nlines\tand a tab", "Software Error", MB_OK), IDNO);
  auto record = lumaro::MessageBoxRecord();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0], std::make_pair(std::string("Question"), std::string("Really?")));
  EXPECT_EQ(record[1], std::make_pair(std::string("Software Error"), std::string("Two\nlines\tand a tab")));
}

}  // namespace
