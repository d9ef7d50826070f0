#include "devgate/dev/dev_port_test.h"

#include <cstring>
#include <vector>

#include "devgate/com/com_client_record.h"
#include "devgate/com/com_services.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_global_block.h"
#include "devgate/frame/frame_state.h"
#include "devgate/mlc/mlc_device_id.h"
#include "platform/base/byte_order.h"
#include "platform/device/chanio.h"

namespace devgate {
namespace {

enum Phase : WORD { kPhaseStart = 0, kPhaseBeforeWrite = 1, kPhaseAfterRead = 2, kPhaseEnd = 3 };

// Moves all 256 bytes one way within the limit: 0, a shifted failure, or
// -265 once the limit has passed with bytes left (a link that answers 0
// bytes ends there too).
template <class Step>
VdiError MoveAll(Step step) {
  DWORD start = GetTickCount();
  LONG done = 0;
  while (done < kPortTestLength) {
    LONG moved = step(done);
    if (moved < 0) return MlcResult(moved);
    done += moved;
    MLCPollChannels(0);
    if (done < kPortTestLength && GetTickCount() - start > kPortTestLimitMs) return kVdiPortTestFailed;
  }
  return 0;
}

void YieldToManager() { VdiYield(GlobalBlock().ManagerWindow(), TRUE); }

}  // namespace

void FillTestPattern(BYTE* buffer, int kind) {
  for (int i = 0; i < kPortTestLength; ++i) {
    bool last = i == kPortTestLength - 1;
    switch (kind) {
      case 0: buffer[i] = static_cast<BYTE>(i); break;
      case 1: buffer[i] = last ? 0xFF : 0x00; break;
      case 2: buffer[i] = last ? 0x00 : 0xFF; break;
      default: buffer[i] = (i & 1) ? 0xFF : 0x00; break;
    }
  }
}

VdiError VdiTestPort(DWORD channel, WORD, int passes, VdiPortTestCallback callback, DWORD user) {
  VdiPortTest test{};
  test.length = kPortTestLength;
  test.user = user;
  BOOL go_on = TRUE;
  if (callback) {
    test.phase = kPhaseStart;
    go_on = callback(&test);
  }
  bool supplied = test.write && test.read;
  std::vector<BYTE> own;
  if (!supplied) {
    own.assign(2 * kPortTestLength, 0);
    test.write = own.data();
    test.read = own.data() + kPortTestLength;
  }
  int count = passes > 0 ? passes : 8;
  VdiError result = 0;
  for (int pass = 0; pass < count && result >= 0; ++pass) {
    test.kind = static_cast<WORD>(pass % 4);
    FillTestPattern(test.write, test.kind);
    if (callback) {
      test.phase = kPhaseBeforeWrite;
      go_on = callback(&test);
    }
    if (go_on) {
      result = MoveAll([&](LONG done) {
        return MLCWrite(channel, test.write + done, static_cast<DWORD>(kPortTestLength - done), 1, kPortTestLimitMs);
      });
      if (result >= 0)
        result = MoveAll([&](LONG done) {
          return MLCRead(channel, test.read + done, static_cast<DWORD>(kPortTestLength - done), 1, kPortTestLimitMs);
        });
      if (result >= 0) {
        if (callback) {
          test.phase = kPhaseAfterRead;
          callback(&test);
        } else if (std::memcmp(test.write, test.read, kPortTestLength) != 0) {
          result = kVdiPortTestFailed;
        }
      }
    }
    YieldToManager();
  }
  if (supplied && callback) {
    test.phase = kPhaseEnd;
    callback(&test);
  }
  YieldToManager();
  return result;
}

VdiError VdiOpenTestChannel(std::uint8_t* record, WORD port, DWORD channel) {
  if (!record) return kVdiBadParameter;
  if (lumaro::LoadLE32(record + kDeviceTestChannel) != 0) return 0;
  if (port > 3) return kVdiOffline;
  DWORD size = kMlcDefaultBufferSize;
  DWORD handle = 0;
  LONG opened = MLCOpenChannel(port, channel, 1, &size, &handle, nullptr, 0, 0, 0, 0);
  if (opened < 0) return MlcResult(opened);
  lumaro::StoreLE32(record + kDeviceTestChannel, handle);
  return 0;
}

void VdiCloseTestChannel(std::uint8_t* record) {
  if (!record) return;
  if (DWORD handle = lumaro::LoadLE32(record + kDeviceTestChannel)) MLCCloseChannel(handle);
  lumaro::StoreLE32(record + kDeviceTestChannel, 0);
}

}  // namespace devgate

extern "C" VdiError vdiDevTestPort(VdiClient client, WORD port, int passes, VdiPortTestCallback callback, DWORD user) {
  using namespace devgate;
  FollowRoot();
  {
    ClientRecord held(client);
    if (held) {
      auto device = static_cast<LONG>(lumaro::LoadLE32(held.data() + kClientDevice));
      if (const std::uint8_t* record = VdiFindDevice(device)) port = lumaro::LoadLE16(record + kDevicePort);
    }
  }
  DWORD size = kMlcDefaultBufferSize;
  DWORD handle = 0;
  LONG opened = MLCOpenChannel(port & 0xFF, kLoopbackChannel, 1, &size, &handle, nullptr, 0, 0, 0, 0);
  if (opened < 0) return MlcResult(opened);
  VdiError result = VdiTestPort(handle, port, passes, callback, user);
  MLCCloseChannel(handle);
  return result;
}
