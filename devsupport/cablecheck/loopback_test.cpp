#include "devsupport/cablecheck/loopback_test.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/device/chanio.h"
#include "platform/windows.h"

namespace cablecheck {
namespace {

// How long a transfer waits before asking again when nothing moved.
constexpr DWORD kIdleStepMs = 10;

// Moves all 256 bytes one way by repeated calls of `step` (bytes done so
// far → bytes moved or a negative status). A link that moves nothing for
// the whole limit fails with chanio's time-out code rather than spinning
// for ever.
template <class Step>
LONG MoveAll(Step step) {
  int done = 0;
  DWORD idle_since = GetTickCount();
  while (done < kPatternLength) {
    LONG moved = step(done);
    if (moved < 0) return static_cast<SHORT>(moved);
    MLCPollChannels(0);
    if (moved > 0) {
      done += static_cast<int>(moved > kPatternLength - done ? kPatternLength - done : moved);
      idle_since = GetTickCount();
      continue;
    }
    if (GetTickCount() - idle_since >= kTransferLimitMs) return kMlcTimeout;
    Sleep(kIdleStepMs);
  }
  return 0;
}

// The channel, closed at the end whenever its handle names one.
class LoopbackChannel {
 public:
  LONG Open(BYTE port) {
    DWORD size = kMlcDefaultBufferSize;
    return MLCOpenChannel(port, kLoopbackService, 1, &size, &handle_, nullptr, 0, 0, 0, 0);
  }
  ~LoopbackChannel() {
    if (LOWORD(handle_) != 0) MLCCloseChannel(handle_);
  }
  DWORD handle() const { return handle_; }

 private:
  DWORD handle_ = 0;
};

}  // namespace

BYTE PortByte(const char* name) {
  if (!name || !name[0]) return 0xFF;
  char last = name[std::strlen(name) - 1];
  if (last < '0' || last > '9') return 0xFF;
  return static_cast<BYTE>(last - '0' - 1);
}

void FillPattern(BYTE* buffer, int kind) {
  for (int i = 0; i < kPatternLength; ++i) {
    bool last = i == kPatternLength - 1;
    switch (kind) {
      case 0: buffer[i] = static_cast<BYTE>(i); break;
      case 1: buffer[i] = last ? 0xFF : 0x00; break;
      case 2: buffer[i] = last ? 0x00 : 0xFF; break;
      default: buffer[i] = (i & 1) ? 0xFF : 0x00; break;
    }
  }
}

LONG RunLoopbackTest(BYTE port) {
  LoopbackChannel channel;
  LONG opened = channel.Open(port);
  if (opened < 0) return opened;
  // A missing buffer fails the test: passing it would report an untested
  // cable as good.
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[2 * kPatternLength]());
  if (!buffer) return kNoBuffer;
  BYTE* sent = buffer.get();
  BYTE* back = sent + kPatternLength;
  DWORD handle = channel.handle();
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    FillPattern(sent, cycle % 4);
    LONG status = MoveAll([&](int done) {
      return MLCWrite(handle, sent + done, static_cast<DWORD>(kPatternLength - done), 0, kTransferLimitMs);
    });
    if (status < 0) return status;
    status = MoveAll([&](int done) {
      return MLCRead(handle, back + done, static_cast<DWORD>(kPatternLength - done), 0, kTransferLimitMs);
    });
    if (status < 0) return status;
    if (std::memcmp(sent, back, kPatternLength) != 0) return kMismatch;
  }
  return 0;
}

}  // namespace cablecheck
