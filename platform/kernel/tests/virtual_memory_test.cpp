// Regions of pages: reserved and committed, their rights as the host's
// mappings show them, generated code run from execute-read pages, and the
// calls Windows refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/windows.h"

namespace {

// Sizes and offsets below are counted in these pages. The checks against the host's map hold only
// where the host's pages are of the same size.
constexpr std::size_t kPage = 4096;

// The rights the host's map of the process shows for the page at `address`
// ("rw-", "r-x", "---"), or empty when no mapping holds it.
std::string HostRights(const void* address) {
  // Each line of the map starts with a range in hexadecimal and its rights, as in
  // "7f0000000000-7f0000004000 rw-p". The map is read afresh on every call, so it shows the effect
  // of the call just made.
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range, perms;
    fields >> range >> perms;
    const auto dash = range.find('-');
    const std::uintptr_t from = std::stoull(range.substr(0, dash), nullptr, 16);
    const std::uintptr_t to = std::stoull(range.substr(dash + 1), nullptr, 16);
    // The end of a range is exclusive: an address equal to `to` belongs to the next mapping, if
    // there is one. The fourth letter, private or shared, is cut off.
    if (at >= from && at < to) return perms.substr(0, 3);
  }
  return "";
}

TEST(VirtualMemoryTest, ARegionIsCommittedZeroedAndOnTheGranularity) {
  // One byte over three pages, 12289 bytes, must give four pages, or 16384 bytes.
  auto* p = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 3 * kPage + 1, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 65536, 0u);
  // A step of 997 samples every page at several places without reading each byte.
  for (std::size_t i = 0; i < 4 * kPage; i += 997) EXPECT_EQ(p[i], 0) << i;
  p[4 * kPage - 1] = 7;  // the size is rounded up to whole pages
  EXPECT_EQ(HostRights(p), "rw-");
  EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
  EXPECT_EQ(HostRights(p), "");
}

TEST(VirtualMemoryTest, ReservedPagesAreCommittedInPlaceAndDecommitDropsTheirBytes) {
  // Reserving only holds the addresses: the host shows the pages mapped with no rights until they
  // are committed.
  auto* p = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 4 * kPage, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(HostRights(p + kPage), "---");
  DWORD old = 0;
  EXPECT_FALSE(VirtualProtect(p + kPage, 1, PAGE_READWRITE, &old)) << "reserved pages have no rights to change";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
  // A range touching two pages commits both, from the first's start.
  EXPECT_EQ(VirtualAlloc(p + kPage + 100, kPage, MEM_COMMIT, PAGE_READWRITE), p + kPage);
  // The commit asked for bytes 4196 to 8291, which touch pages 1 and 2, so page 3 stays merely
  // reserved.
  EXPECT_EQ(HostRights(p + kPage), "rw-");
  EXPECT_EQ(HostRights(p + 2 * kPage), "rw-");
  EXPECT_EQ(HostRights(p + 3 * kPage), "---");
  p[kPage] = 1;
  p[2 * kPage] = 2;
  EXPECT_EQ(VirtualAlloc(p + kPage, kPage, MEM_COMMIT, PAGE_READWRITE), p + kPage);
  EXPECT_EQ(p[kPage], 1) << "committing a committed page keeps its bytes";
  // Decommit takes the page's bytes but keeps its addresses reserved, which is why the next commit
  // can ask for the same place.
  EXPECT_TRUE(VirtualFree(p + 2 * kPage, kPage, MEM_DECOMMIT));
  EXPECT_EQ(HostRights(p + 2 * kPage), "---");
  EXPECT_EQ(VirtualAlloc(p + 2 * kPage, kPage, MEM_COMMIT, PAGE_READWRITE), p + 2 * kPage);
  EXPECT_EQ(p[2 * kPage], 0) << "a decommitted page comes back zeroed";
  EXPECT_EQ(p[kPage], 1);
  // Size 0 at the region's start means the whole region. Page 3 was never committed, and that does
  // not make the call fail.
  EXPECT_TRUE(VirtualFree(p, 0, MEM_DECOMMIT));
  EXPECT_EQ(HostRights(p + kPage), "---");
  EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
}

TEST(VirtualMemoryTest, ProtectionChangesReportTheFirstPagesRights) {
  // MEM_COMMIT alone with no address reserves the region as well.
  auto* p = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 2 * kPage, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(p, nullptr);
  DWORD old = 0;
  // One byte is enough to change the rights of its whole page, while the page before keeps its
  // own.
  ASSERT_TRUE(VirtualProtect(p + kPage, 1, PAGE_READONLY, &old));
  EXPECT_EQ(old, PAGE_READWRITE);
  EXPECT_EQ(HostRights(p), "rw-");
  EXPECT_EQ(HostRights(p + kPage), "r--");
  // Two bytes across the boundary, 4095 and 4096, change both pages. They differ at this point,
  // read-write and read-only, so `old` shows which of them is reported.
  ASSERT_TRUE(VirtualProtect(p + kPage - 1, 2, PAGE_EXECUTE_READWRITE, &old));
  EXPECT_EQ(old, PAGE_READWRITE) << "the first page's rights, not the second's";
  EXPECT_EQ(HostRights(p), "rwx");
  ASSERT_TRUE(VirtualProtect(p, 2 * kPage, PAGE_NOACCESS, &old));
  EXPECT_EQ(old, PAGE_EXECUTE_READWRITE);
  EXPECT_EQ(HostRights(p + kPage), "---");
  EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
}

#if defined(__x86_64__)
// The bytes are written while the page is read-write, and only then is it made execute-read, so it
// is never writable and executable at once. The code is x86-64 machine code, hence the condition
// around the test.
TEST(VirtualMemoryTest, CodeWrittenOnReadWritePagesRunsOnceExecuteRead) {
  auto* p = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, kPage, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(p, nullptr);
  const std::uint8_t code[] = {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3};  // mov eax, 42; ret
  std::memcpy(p, code, sizeof code);
  DWORD old = 0;
  ASSERT_TRUE(VirtualProtect(p, sizeof code, PAGE_EXECUTE_READ, &old));
  EXPECT_EQ(HostRights(p), "r-x");
  int (*routine)() = nullptr;
  // static_cast does not turn an object pointer into a function pointer, so the pointer's bytes
  // are copied instead.
  std::memcpy(&routine, &p, sizeof p);
  EXPECT_EQ(routine(), 42);
  ASSERT_TRUE(VirtualProtect(p, kPage, PAGE_READWRITE, &old));
  EXPECT_EQ(old, PAGE_EXECUTE_READ);
  EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
}
#endif

TEST(VirtualMemoryTest, RefusedCallsSayWhy) {
  // Two pages, reserved but not committed, shared by all cases. Since each call must be refused,
  // none may change the region for the next.
  auto* p = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(p, nullptr);
  int on_stack = 0;
  DWORD old = 0;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing and get the region, a stack
    // address and the place for the old rights as arguments.
    bool (*call)(std::uint8_t* p, void* stack, DWORD* old);
    DWORD error;
  };
  // The commit past its region starts at page 1 and asks for two pages, ending at page 3 of a
  // region of two. The protection change without a place for the old rights is made on a reserved
  // page, yet must give ERROR_INVALID_PARAMETER: the missing pointer counts before the state of
  // the page.
  const Case cases[] = {
      {"an empty region", [](std::uint8_t*, void*, DWORD*) { return VirtualAlloc(nullptr, 0, MEM_COMMIT, PAGE_READWRITE) != nullptr; },
       ERROR_INVALID_PARAMETER},
      {"neither reserve nor commit", [](std::uint8_t*, void*, DWORD*) { return VirtualAlloc(nullptr, kPage, 0, PAGE_READWRITE) != nullptr; },
       ERROR_INVALID_PARAMETER},
      {"copy-on-write rights on private pages",
       [](std::uint8_t*, void*, DWORD*) { return VirtualAlloc(nullptr, kPage, MEM_COMMIT, PAGE_WRITECOPY) != nullptr; },
       ERROR_INVALID_PARAMETER},
      {"rights that are no right", [](std::uint8_t*, void*, DWORD*) { return VirtualAlloc(nullptr, kPage, MEM_COMMIT, 0x03) != nullptr; },
       ERROR_INVALID_PARAMETER},
      {"a commit running past its region",
       [](std::uint8_t* p, void*, DWORD*) { return VirtualAlloc(p + kPage, 2 * kPage, MEM_COMMIT, PAGE_READWRITE) != nullptr; },
       ERROR_INVALID_ADDRESS},
      {"a commit of memory this layer did not reserve",
       [](std::uint8_t*, void* stack, DWORD*) { return VirtualAlloc(stack, 1, MEM_COMMIT, PAGE_READWRITE) != nullptr; },
       ERROR_INVALID_ADDRESS},
      {"a protection change without a place for the old rights",
       [](std::uint8_t* p, void*, DWORD*) { return VirtualProtect(p, 1, PAGE_READONLY, nullptr) != FALSE; },
       ERROR_INVALID_PARAMETER},
      {"a protection change of memory this layer did not make",
       [](std::uint8_t*, void* stack, DWORD* old) { return VirtualProtect(stack, 1, PAGE_READONLY, old) != FALSE; },
       ERROR_INVALID_ADDRESS},
      {"a release with a size", [](std::uint8_t* p, void*, DWORD*) { return VirtualFree(p, kPage, MEM_RELEASE) != FALSE; },
       ERROR_INVALID_PARAMETER},
      {"a release inside a region", [](std::uint8_t* p, void*, DWORD*) { return VirtualFree(p + kPage, 0, MEM_RELEASE) != FALSE; },
       ERROR_INVALID_PARAMETER},
      {"a free of neither kind", [](std::uint8_t* p, void*, DWORD*) { return VirtualFree(p, 0, 0) != FALSE; },
       ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    // Cleared so that an error left by the case before cannot pass for this one's.
    SetLastError(0);
    EXPECT_FALSE(c.call(p, &on_stack, &old)) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE)) << "the region is untouched by the refusals";
}

}  // namespace
