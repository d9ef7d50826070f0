/*
 * Backs the renderer's callback table with map-held memory blocks and a growing byte vector, then
 * reads the stored display list back as objects and text. Callbacks that need instance state
 * recover their TestHost from the host pointer, so the table must be used together with context().
 * Writes append to spool; SpoolFile saves its current content for replay, while SpoolDecoder
 * follows the index chain and BandRecords prints one band from the decoded objects. Decoding
 * continues past a bad entry, so ok() must be checked before the objects are taken as complete.
 */
#include "printing/render/bandmill/tests/test_host.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/threads.h"
#include "platform/testing/test_root.h"

namespace bandmill::test {

TestHost::TestHost() {
  callbacks_.RBPAGlobalAlloc = &Alloc;
  callbacks_.RBPAGlobalLock = &Lock;
  callbacks_.RBPAGlobalFree = &Free;
  callbacks_.RBPAGlobalReAlloc = &ReAlloc;
  callbacks_.RBPAGlobalUnLock = &Unlock;
  callbacks_.RBPAWriteSpool = &Write;
  callbacks_.RBPAYieldCallback = &Yield;
  callbacks_.RBPALoadLibrary = &LoadLibrary;
  callbacks_.RBPAFreeLibrary = &FreeLibrary;
  callbacks_.RBPAISSGetProxySize = &ProxySize;
}

// The loader callbacks receive no host pointer, so what they answer and record has to be static.
// These values are shared by all hosts in the process and the constructor does not reset them: a
// test that sets one leaves it set for the next.
std::uint16_t TestHost::proxySize = 0;
std::uint32_t TestHost::libraryToReturn = 0;
std::uint32_t TestHost::lastLibraryName = 0;
int TestHost::librariesFreed = 0;

std::uint32_t TestHost::LoadLibrary(std::uint32_t name) {
  lastLibraryName = name;
  return libraryToReturn;
}

void TestHost::FreeLibrary(std::uint32_t) { ++librariesFreed; }

// The file is closed before it is deleted. The name is also set when SpoolFile failed after
// creating the file, so a partial file is removed too.
TestHost::~TestHost() {
  if (file_ != HFILE_ERROR) _lclose(file_);
  if (!fileName_.empty()) DeleteFile(fileName_.c_str());
}

std::uint32_t TestHost::Alloc(void* host, void*, std::uint16_t, std::uint32_t size) {
  TestHost* h = From(host);
  // The counter stops at 0 and stays there: with 2, two calls succeed and the third and all later
  // ones fail until the test resets it. A negative value never fails.
  if (h->allocsUntilFailure == 0) return 0;
  if (h->allocsUntilFailure > 0) --h->allocsUntilFailure;
  // Handles count up from 1 and are not reused, so 0 can mean failure and a freed handle is not
  // found again.
  const std::uint32_t handle = h->nextHandle_++;
  h->blocks_[handle].assign(size, 0);
  return handle;
}

// The pointer goes straight into the block's vector; it holds until that block is freed or
// reallocated, and other allocations do not move it.
void* TestHost::Lock(void* host, std::uint32_t handle) {
  auto it = From(host)->blocks_.find(handle);
  return it == From(host)->blocks_.end() ? nullptr : it->second.data();
}

void TestHost::Free(void* host, std::uint32_t handle, void*) { From(host)->blocks_.erase(handle); }

std::uint32_t TestHost::ReAlloc(void* host, std::uint32_t, std::uint32_t handle, std::uint32_t size, std::uint32_t) {
  TestHost* h = From(host);
  // An injected failure also drops the old block, so the caller's handle is dead afterwards and
  // Lock gives null for it.
  if (h->reallocsUntilFailure == 0) {
    h->blocks_.erase(handle);
    return 0;
  }
  if (h->reallocsUntilFailure > 0) --h->reallocsUntilFailure;
  auto it = h->blocks_.find(handle);
  if (it == h->blocks_.end()) return 0;
  // The handle stays the same but the bytes may move, so a pointer locked earlier must be fetched
  // again. Growth is zero-filled.
  it->second.resize(size, 0);
  return handle;
}

std::uint16_t TestHost::Write(std::uint32_t, void* host, const void* data, std::uint16_t length,
                              std::uint32_t* position) {
  TestHost* h = From(host);
  // A failed write leaves the spool, the logs and the caller's position as they were.
  if (h->writesUntilFailure == 0) return 0;
  if (h->writesUntilFailure > 0) --h->writesUntilFailure;
  *position = static_cast<std::uint32_t>(h->spool.size());
  h->lastWritePosition = *position;
  h->writePositions.push_back(*position);
  h->writeLengths.push_back(length);
  const auto* p = static_cast<const std::uint8_t*>(data);
  h->spool.insert(h->spool.end(), p, p + length);
  return 1;
}

namespace {

// Spool files live in a system root: the test's own, or one made for the
// process when the test has none.
void EnsureRoot() {
  if (std::getenv(lumaro::kRootVariable) != nullptr) return;
  // Being a function static, the root is made once and lasts until the process ends.
  static std::unique_ptr<lumaro::test::TestRoot> root = std::make_unique<lumaro::test::TestRoot>();
}

}  // namespace

std::uint32_t TestHost::SpoolFile() {
  EnsureRoot();
  if (file_ != HFILE_ERROR) _lclose(file_);
  // Cleared at once, so that an early return below does not leave a closed handle for the
  // destructor to close again.
  file_ = HFILE_ERROR;
  // A root shared with other runs (the demo's) keeps no spool file of ours.
  if (!fileName_.empty()) DeleteFile(fileName_.c_str());
  // Process id and serial together keep names apart between processes and between hosts of one
  // process.
  static std::atomic<int> serial{0};
  const std::string name = "C:\\spool" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial) + ".bin";
  HANDLE out = CreateFile(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 0;
  fileName_ = name;
  DWORD written = 0;
  const bool ok = WriteFile(out, spool.data(), static_cast<DWORD>(spool.size()), &written, nullptr) &&
                  written == spool.size();
  CloseHandle(out);
  if (!ok) return 0;
  OFSTRUCT info;
  file_ = OpenFile(name.c_str(), &info, OF_READ);
  return file_ == HFILE_ERROR ? 0 : static_cast<std::uint32_t>(file_);
}

PAGESTUFFtag MakePage(std::uint16_t width, std::uint16_t bands, std::uint16_t bandHeight,
                      std::uint16_t lastBandHeight, std::uint8_t patternScale) {
  PAGESTUFFtag p{};
  p.resolutionX = 300;
  p.resolutionY = 300;
  p.printableWidth = width;
  p.pageExtentX = static_cast<std::int16_t>(width);
  // The last band has its own height: 3 bands of 33 with a last one of 34 give 2 * 33 + 34 = 100
  // rows. At least one band is expected.
  p.pageExtentY = static_cast<std::uint16_t>((bands - 1) * bandHeight + lastBandHeight);
  p.printableHeight = p.pageExtentY;
  p.patternScaleX = p.patternScaleY = patternScale;
  p.dashScaleX = p.dashScaleY = patternScale;
  p.bandCount = bands;
  p.bandHeight = bandHeight;
  p.lastBandHeight = lastBandHeight;
  p.fixed100 = 100;
  p.listKind = 1;
  return p;
}

SpoolDecoder::SpoolDecoder(const std::vector<std::uint8_t>& spool, std::uint32_t topIndex) {
  std::uint32_t at = topIndex;
  while (true) {
    // A block holds the position of the next one to visit (4 bytes), an entry count (2) and
    // entries of 8 bytes, id then position. 6 + 8 * 8190 = 65526, so up to 8190 entries lie within
    // the checked range.
    if (at + 65526 > spool.size()) {
      ok_ = false;
      return;
    }
    ++blocks_;
    const std::uint8_t* b = spool.data() + at;
    const std::uint16_t count = lumaro::LoadLE16(b + 4);
    std::uint32_t previousId = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
      DecodedObject o;
      o.id = lumaro::LoadLE32(b + 6 + 8 * i);
      o.position = lumaro::LoadLE32(b + 6 + 8 * i + 4);
      // Ids must rise strictly, so a duplicate fails as well. The check restarts in each block and
      // says nothing about order between blocks.
      if (i > 0 && o.id <= previousId) ok_ = false;  // entries must be sorted
      previousId = o.id;
      if (o.position + 12 > spool.size()) {
        ok_ = false;
        continue;
      }
      const std::uint8_t* h = spool.data() + o.position;
      if (lumaro::LoadLE32(h) != o.id) ok_ = false;
      o.kind = lumaro::LoadLE16(h + 4);
      o.field6 = lumaro::LoadLE16(h + 6);
      const std::uint32_t total = lumaro::LoadLE32(h + 8);
      if (total < 12 || o.position + total > spool.size()) {
        ok_ = false;
        continue;
      }
      o.bytes.assign(h, h + total);
      // An id that occurs in several blocks keeps the object from the block visited last.
      objects_[o.id] = std::move(o);
    }
    const std::uint32_t previous = lumaro::LoadLE32(b);
    if (previous == 0) break;
    at = previous;
  }
}

namespace {

// Read positions in the three operand streams of a chunk: 32-bit values, 16-bit values, and bytes,
// which also carry the record codes.
struct Cursor {
  const std::uint8_t* d;
  const std::uint8_t* w;
  const std::uint8_t* b;
  const std::uint8_t* bEnd;
};

std::string Hex(std::uint32_t v, int digits) {
  char s[16];
  std::snprintf(s, sizeof s, "%0*x", digits, v);
  return s;
}

}  // namespace

std::vector<std::string> SpoolDecoder::BandRecords(std::uint16_t band, int* chunks) const {
  std::vector<std::string> out;
  auto it = objects_.find(band);
  if (chunks) *chunks = 0;
  if (it == objects_.end()) return out;
  const DecodedObject* chunk = &it->second;
  Cursor c{};
  auto load = [&](const DecodedObject* o) {
    const std::uint8_t* p = o->bytes.data();
    const std::uint16_t d = lumaro::LoadLE16(p + 16), w = lumaro::LoadLE16(p + 18), b = lumaro::LoadLE16(p + 20);
    // The streams follow each other from offset 22. Counts of 2, 3 and 5 put the words at 22 + 8 =
    // 30, the bytes at 36 and the end at 41.
    c.d = p + 22;
    c.w = c.d + 4 * d;
    c.b = c.w + 2 * w;
    c.bEnd = c.b + b;
    if (chunks) ++*chunks;
  };
  load(chunk);
  auto B = [&](std::string& s) { s += " " + Hex(*c.b++, 2); };
  auto W = [&](std::string& s) {
    s += " " + Hex(lumaro::LoadLE16(c.w), 4);
    c.w += 2;
  };
  auto D = [&](std::string& s) {
    s += " " + Hex(lumaro::LoadLE32(c.d), 8);
    c.d += 4;
  };
  // Only the byte stream decides when a chunk ends. Each case must consume exactly its record's
  // operands from each stream, or the records after it decode wrongly.
  while (c.b < c.bEnd) {
    const std::uint8_t code = *c.b++;
    std::string s = Hex(code, 2);
    std::uint32_t next = 0;
    switch (code) {
      case 0x00: case 0x02: case 0x04: case 0x1a: W(s); break;
      case 0x01: case 0x03: case 0x05: case 0x15: case 0x16: case 0x60: B(s); break;
      // The three reference codes differ in the width of the id. It is peeked before the operand
      // helper moves the cursor past it.
      case 0x10: next = lumaro::LoadLE32(c.d); D(s); break;
      case 0x11: next = lumaro::LoadLE16(c.w); W(s); break;
      case 0x12: next = *c.b; B(s); break;
      case 0x14: case 0x1d: case 0x51: case 0x54: break;
      case 0x19: B(s); W(s); break;
      case 0x1b: W(s); D(s); D(s); break;
      case 0x1c: {
        W(s);
        const std::uint16_t n = lumaro::LoadLE16(c.w);
        W(s);
        for (int i = 0; i < n; ++i) D(s);
        break;
      }
      case 0x20: W(s); W(s); break;
      case 0x22: B(s); B(s); break;
      case 0x24: B(s); for (int i = 0; i < 9; ++i) W(s); break;
      case 0x32: {
        const std::uint16_t n = lumaro::LoadLE16(c.w);
        W(s);
        // The count is a word itself, so n = 2 takes 1 + 6 words.
        for (int i = 0; i < 3 * n; ++i) W(s);
        break;
      }
      case 0x40: B(s); B(s); break;
      case 0x41: W(s); W(s); break;
      case 0x64: {
        const std::uint8_t n = *c.b;
        B(s);
        for (int i = 0; i < 3 * n; ++i) B(s);
        break;
      }
      // Without a known operand list the next code cannot be located, so decoding stops here and
      // the marked record is the last.
      default: s += " ?"; out.push_back(s); return out;
    }
    if (code == 0x10 || code == 0x11 || code == 0x12) {
      auto ref = objects_.find(next);
      // A reference to an object of kind 9 continues the band there: the cursor moves to the new
      // chunk and whatever remained of the current one is not read. Other references are listed as
      // plain records.
      if (ref != objects_.end() && ref->second.kind == 9) {
        out.push_back(s + " ->");
        load(&ref->second);
        continue;
      }
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace bandmill::test
