// The stand-in cable test: 8 cycles of 256-byte patterns written to the
// device's loopback channel (6) of the printer's port, read back and
// compared, each write and read one step of the progress callback. Waits
// run on the root clock.
#include "printing/toolbox/linetest/linetest.h"

#include <cstring>
#include <string>

#include "platform/device/chanio.h"
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"

namespace linetest {
namespace {

constexpr DWORD kLoopbackService = 6;
constexpr DWORD kTransferLimitMs = 10000;
constexpr DWORD kIdleStepMs = 10;

void FillCycle(BYTE* buffer, int cycle) {
  for (int i = 0; i < kPatternLength; ++i) {
    const bool last = i == kPatternLength - 1;
    switch (cycle % 4) {
      case 0: buffer[i] = static_cast<BYTE>(i); break;
      case 1: buffer[i] = last ? 0xFF : 0x00; break;
      case 2: buffer[i] = last ? 0x00 : 0xFF; break;
      default: buffer[i] = (i & 1) ? 0xFF : 0x00; break;
    }
  }
}

// Moves all the bytes one way by repeated calls of `step` (bytes done →
// bytes moved or a negative status); false on a failure or when nothing
// moved for the whole limit.
template <class Step>
bool MoveAll(Step step) {
  int done = 0;
  DWORD idleSince = GetTickCount();
  while (done < kPatternLength) {
    const LONG moved = step(done);
    if (moved < 0) return false;
    MLCPollChannels(0);
    if (moved > 0) {
      done += moved > kPatternLength - done ? kPatternLength - done : static_cast<int>(moved);
      idleSince = GetTickCount();
      continue;
    }
    if (GetTickCount() - idleSince >= kTransferLimitMs) return false;
    Sleep(kIdleStepMs);
  }
  return true;
}

class Channel {
 public:
  bool Open(BYTE port) {
    DWORD size = kMlcDefaultBufferSize;
    return MLCOpenChannel(port, kLoopbackService, 1, &size, &handle_, nullptr, 0, 0, 0, 0) >= 0;
  }
  ~Channel() {
    if (LOWORD(handle_) != 0) MLCCloseChannel(handle_);
  }
  DWORD Handle() const { return handle_; }

 private:
  DWORD handle_ = 0;
};

std::int32_t RunTest(BYTE port, Progress progress) {
  Channel channel;
  if (!channel.Open(port)) return kOpenFailed;
  BYTE sent[kPatternLength], back[kPatternLength];
  std::int32_t step = 0;
  auto report = [&] {
    ++step;
    if (progress != nullptr) progress(step, kSteps);
  };
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    FillCycle(sent, cycle);
    std::memset(back, 0, sizeof back);
    if (!MoveAll([&](int done) {
          return MLCWrite(channel.Handle(), sent + done, static_cast<DWORD>(kPatternLength - done), 0,
                          kTransferLimitMs);
        }))
      return kTransferFailed;
    report();
    if (!MoveAll([&](int done) {
          return MLCRead(channel.Handle(), back + done, static_cast<DWORD>(kPatternLength - done), 0,
                         kTransferLimitMs);
        }))
      return kTransferFailed;
    report();
    if (std::memcmp(sent, back, kPatternLength) != 0) return kMismatch;
  }
  return kPassed;
}

}  // namespace

int PortOfName(const char16_t* name) {
  if (name == nullptr) return -1;
  std::size_t length = std::char_traits<char16_t>::length(name);
  if (length > 0 && name[length - 1] == u':') --length;
  if (length != 4) return -1;
  for (int i = 0; i < 3; ++i)
    if ((name[i] | 0x20) != u"lpt"[i]) return -1;
  if (name[3] < u'1' || name[3] > u'9') return -1;
  return name[3] - u'1';
}

}  // namespace linetest

extern "C" std::int32_t CableTest2(CSPerPrinter* printer, std::int32_t, linetest::Progress progress, std::int32_t) {
  if (printer == nullptr) return linetest::kNoPrinter;
  char16_t port[kPPMaxPortList] = {};
  if (printer->GetStr(kPPPort, port, kPPMaxPortList) != 0) return linetest::kNoPrinter;
  const int byte = linetest::PortOfName(port);
  if (byte < 0) return linetest::kNoChannel;
  return linetest::RunTest(static_cast<BYTE>(byte), progress);
}

namespace {

const lumaro::ModuleExport kExports[] = {
    {"CableTest2", 0, LUMARO_EXPORT_ADDRESS(CableTest2)},
};

}  // namespace

LUMARO_DEFINE_MODULE(linetest, "linetest.DLL", nullptr, kExports)
