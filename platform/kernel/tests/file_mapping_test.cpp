/*
 * Checks shared memory sections and mapped user files: their first contents, their size, how long
 * they live and what they refuse. Other processes are played by the kernel child program, which
 * reaches a section by its name alone and answers through its output and exit code, or through a
 * marker file when it stays alive. A section or an opened file is held by its views as well as by
 * its handles, so the order of closing and unmapping is what several tests turn on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/byte_order.h"

#include "platform/kernel/tests/test_child.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::test::ChildProcess;
using lumaro::test::KernelChild;
using lumaro::test::WaitForMarker;

using SharedSectionTest = lumaro::test::RootedTest;

TEST_F(SharedSectionTest, IsZeroFilledAndSharedWithAnotherProcess) {
  HANDLE s = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8192, "QXLMCAS");
  ASSERT_TRUE(s);
  // The call succeeds for a new section and for an existing one, and only the last error tells
  // them apart, so it is read before any other call can change it.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(lumaro::FileMappingSize(s), 8192u);
  auto* p = static_cast<char*>(MapViewOfFile(s, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_TRUE(p);
  for (int i = 0; i < 8192; ++i) ASSERT_EQ(p[i], 0) << i;
  std::strcpy(p, "hello");

  ChildProcess reader(KernelChild(), {"section-read", "QXLMCAS"});
  auto r = reader.Wait(20000);
  ASSERT_TRUE(r && r->exited);
  EXPECT_EQ(r->out, "hello\n");
  ChildProcess writer(KernelChild(), {"section-write", "QXLMCAS", "world"});
  r = writer.Wait(20000);
  ASSERT_TRUE(r && r->exited);
  EXPECT_EQ(r->exit_code, 0);
  // The child writes at offset 100, clear of the "hello" at offset 0, and the text shows through
  // the view that was mapped before the child started.
  EXPECT_STREQ(p + 100, "world");

  HANDLE again = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, "QXLMCAS");
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(lumaro::FileMappingSize(again), 8192u);  // an existing section keeps its size
  CloseHandle(again);
  // The backing file: a header page, then the section's bytes.
  std::ifstream in(root_.path() + "/kernel/objects/section/QXLMCAS", std::ios::binary);
  std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(file.size(), 4096u + 8192u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "LOBJ");
  EXPECT_EQ(lumaro::LoadLE32(&file[4]), 1u);     // version
  EXPECT_EQ(lumaro::LoadLE64(&file[8]), 8192u);  // data size
  EXPECT_EQ(lumaro::LoadLE32(&file[16]), 1u);    // ready
  // The view is still mapped here, so its stores must be visible in the backing file without an
  // unmap first.
  EXPECT_EQ(std::string(file.begin() + 4096, file.begin() + 4101), "hello");
  EXPECT_TRUE(UnmapViewOfFile(p));
  // The first call ended the view, so the same address is no longer one that can be unmapped.
  EXPECT_FALSE(UnmapViewOfFile(p));
  CloseHandle(s);
}

TEST_F(SharedSectionTest, AViewKeepsItsSectionAfterTheHandleIsClosed) {
  HANDLE s = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "kept");
  auto* p = static_cast<char*>(MapViewOfFile(s, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_TRUE(p);
  CloseHandle(s);
  std::strcpy(p, "still here");
  ChildProcess reader(KernelChild(), {"section-read", "kept"});
  auto r = reader.Wait(20000);
  ASSERT_TRUE(r && r->exited);
  EXPECT_EQ(r->out, "still here\n");
  UnmapViewOfFile(p);
  // The reader has exited, the handle is closed and the view is gone, so nothing holds the section
  // and its name must be free again.
  EXPECT_FALSE(OpenFileMapping(FILE_MAP_READ, FALSE, "kept"));
}

TEST_F(SharedSectionTest, StartsFreshAfterEveryMapperWasKilled) {
  {
    std::string marker = root_.path() + "/filled";
    ChildProcess filler(KernelChild(), {"section-fill", "QXLMSAPI", marker});
    // The child creates the marker only after filling all 4096 bytes, so neither the open nor the
    // check of the last byte can come too early.
    ASSERT_TRUE(WaitForMarker(marker));
    HANDLE s = OpenFileMapping(FILE_MAP_READ, FALSE, "QXLMSAPI");
    ASSERT_TRUE(s);
    auto* p = static_cast<unsigned char*>(MapViewOfFile(s, FILE_MAP_READ, 0, 0, 0));
    EXPECT_EQ(p[4095], 0xAB);
    // This process must let go of the section too. A view or handle kept here would hold the old
    // section alive after the kill, and the open below would find it.
    UnmapViewOfFile(p);
    CloseHandle(s);
    // The child sleeps without unmapping or closing anything, so the section loses its last user
    // by a kill and not by an orderly close.
    root_.KillProcesses();
  }
  EXPECT_FALSE(OpenFileMapping(FILE_MAP_READ, FALSE, "QXLMSAPI"));
  HANDLE s = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "QXLMSAPI");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  auto* p = static_cast<unsigned char*>(MapViewOfFile(s, FILE_MAP_READ, 0, 0, 0));
  ASSERT_TRUE(p);
  // Both ends are checked, since reused bytes would still read 0xAB.
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[4095], 0);
  UnmapViewOfFile(p);
  CloseHandle(s);
}

TEST_F(SharedSectionTest, RefusesWhatItCannotMap) {
  // Without a file behind it, a section has nowhere to take a size from, so zero is refused.
  EXPECT_FALSE(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, "empty"));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  HANDLE s = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr);
  ASSERT_TRUE(s);
  // 4000 + 200 is 4200, past the section's 4096 bytes, while 4000 + 96 ends exactly at 4096 and
  // fits. The offset itself need not be a multiple of the page size.
  EXPECT_FALSE(MapViewOfFile(s, FILE_MAP_READ, 0, 4000, 200));
  EXPECT_TRUE(MapViewOfFile(s, FILE_MAP_READ, 0, 4000, 96));
  EXPECT_FALSE(MapViewOfFile(HANDLE::FromValue(77), FILE_MAP_READ, 0, 0, 0));
  CloseHandle(s);
}

// A mapped user file keeps the share mode it was opened with: a second
// truncating create must fail instead of cutting the file under the view
// (the next store through the view would fault).
TEST_F(SharedSectionTest, AMappedUserFileRefusesATruncatingCreateWhileAViewLives) {
  const char* path = "C:\\scan\\page.bmp";
  CreateDirectory("C:\\scan", nullptr);
  HANDLE f = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  // The file was just created empty, so the mapping has to grow it to 65536 bytes; the size is
  // checked before anything is stored through a view.
  HANDLE s = CreateFileMapping(f, nullptr, PAGE_READWRITE, 0, 65536, nullptr);
  ASSERT_TRUE(s);
  EXPECT_EQ(GetFileSize(f, nullptr), 65536u);
  auto* view = static_cast<std::uint8_t*>(MapViewOfFile(s, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_TRUE(view);
  // Both handles go before the second create, so only the view is left to cause the refusal.
  CloseHandle(s);
  CloseHandle(f);
  HANDLE again = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  EXPECT_EQ(again, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  // A reader that shares writing may still look.
  HANDLE reader = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  // The last open in this test shares nothing, so this reader has to be closed before it.
  CloseHandle(reader);
  // This is the last byte of the mapping, the first to be lost if the refused create had cut the
  // file.
  view[65535] = 0x5A;
  std::memcpy(view, "BM", 2);
  EXPECT_TRUE(UnmapViewOfFile(view));
  // With the last view gone the lock is released and the bytes are in the file.
  HANDLE after = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(after, INVALID_HANDLE_VALUE);
  std::uint8_t head[2] = {}, tail = 0;
  DWORD got = 0;
  ReadFile(after, head, 2, &got, nullptr);
  SetFilePointer(after, 65535, nullptr, FILE_BEGIN);
  ReadFile(after, &tail, 1, &got, nullptr);
  EXPECT_EQ(head[0], 'B');
  EXPECT_EQ(tail, 0x5A);
  CloseHandle(after);
}

TEST_F(SharedSectionTest, AUserFileMappingNeedsAFileAndAWritableOneToGrow) {
  EXPECT_FALSE(CreateFileMapping(HANDLE::FromValue(77), nullptr, PAGE_READWRITE, 0, 4096, nullptr));
  HANDLE f = CreateFile("C:\\empty.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(CreateFileMapping(f, nullptr, PAGE_READWRITE, 0, 0, nullptr));  // empty, no size
  // The file handle allows writing, yet the mapping is read-only, and that is enough to refuse
  // growing the empty file to 4096 bytes.
  EXPECT_FALSE(CreateFileMapping(f, nullptr, PAGE_READONLY, 0, 4096, nullptr));  // cannot grow
  CloseHandle(f);
}

}  // namespace
