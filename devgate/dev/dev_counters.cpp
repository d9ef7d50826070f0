#include "devgate/dev/dev_counters.h"

#include <cstring>

#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_global_block.h"
#include "devgate/frame/frame_state.h"
#include "devgate/pml/pml_access.h"
#include "devsupport/usagecount/usagecount.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr DWORD kConfigStatusObject = 135;
constexpr DWORD kFactoryModeBit = 0x10;
constexpr std::size_t kLong = 400;
constexpr std::size_t kShort = 200;
constexpr int kCounterCount = 60;

bool FactoryMode(DWORD registration) {
  DWORD status = CurrentDebugSettings().dwCfgStatus;
  if (status == 0 && PmlGetInt(registration, kConfigStatusObject, &status) < 0) return true;
  return (status & kFactoryModeBit) != 0;
}

DWORD Word(const std::uint8_t* b, std::size_t w) { return lumaro::LoadLE32(b + 4 * w); }
void SetWord(std::uint8_t* b, std::size_t w, DWORD v) { lumaro::StoreLE32(b + 4 * w, v); }

// The long block's values in the short layout, and back.
void ShortFromLong(std::uint8_t* short_block, const std::uint8_t* long_block) {
  std::memcpy(short_block, long_block, 16);
  for (std::size_t i = 0; i < 40; ++i) SetWord(short_block, 4 + i, Word(long_block, 34 + i));
  for (std::size_t i = 0; i < 6; ++i) SetWord(short_block, 44 + i, Word(long_block, 94 + i));
}
void LongFromShort(std::uint8_t* long_block, const std::uint8_t* short_block) {
  std::memset(long_block, 0, kLong);
  std::memcpy(long_block, short_block, 16);
  for (std::size_t i = 0; i < 40; ++i) SetWord(long_block, 34 + i, Word(short_block, 4 + i));
  for (std::size_t i = 0; i < 6; ++i) SetWord(long_block, 94 + i, Word(short_block, 44 + i));
}

bool ChecksumHolds(const std::uint8_t* block, std::size_t length) {
  std::size_t at = length - 4;
  return static_cast<LONG>(lumaro::LoadLE32(block + at)) == CalculateSRAMCheckSum(block, static_cast<LONG>(at));
}

void ClearInitSramSetting() {
  GlobalBlock global;
  global.SetWord(kGlobalDebugSettings + 32, 0);
}

}  // namespace

VdiError VdiCountersBlock(DWORD registration, std::uint8_t* block, BOOL write) {
  if (!registration || !block) return 0;
  bool factory = FactoryMode(registration);
  std::uint8_t work[kLong] = {};
  LONG d = ReadSRAMData(registration, work);
  if (d < 0 && !(write || factory)) return PmlResult(d);
  // A block of neither length is not the device's: it is never converted,
  // repaired or written back over the device's own words.
  bool known = d == static_cast<LONG>(kLong) || d == static_cast<LONG>(kShort);
  if (d >= 0 && !known) return PmlResult(kSramBadBlockLength);
  bool to_write = false;
  if (write || factory) {
    if (d == static_cast<LONG>(kLong)) {
      std::memcpy(block + 136, work + 136, 240);  // the device's counts win
      std::memcpy(work, block, kLong);
    } else {
      std::memset(work, 0, kLong);
      ShortFromLong(work, block);
    }
  } else if (d == static_cast<LONG>(kLong)) {
    std::memcpy(block, work, kLong);
  } else {
    LongFromShort(block, work);
  }
  if (d < 0) return write ? PmlResult(d) : 0;  // factory mode reads nothing more
  auto length = static_cast<std::size_t>(d);
  if (!write) {
    if (CurrentDebugSettings().bInitSRAM || !ChecksumHolds(work, length)) {
      std::memset(block, 0, kLong);
      std::memset(work, 0, kLong);
      ClearInitSramSetting();
      to_write = true;
    }
  } else {
    auto sum = static_cast<DWORD>(CalculateSRAMCheckSum(block, 396));
    SetWord(block, 99, sum);
    if (length == kLong) SetWord(work, 99, sum);
    else SetWord(work, 49, static_cast<DWORD>(CalculateSRAMCheckSum(work, 196)));
    to_write = true;
  }
  if (to_write && !factory) return WriteSRAMData(registration, work, static_cast<DWORD>(length));
  return d;
}

VdiError VdiInitCountersBlock(WORD port, DWORD registration, std::uint8_t* block) {
  LONG device = RegPortIDToDeviceID(port);
  if (device == 0) return kVdiNoPortDevice;
  char derivative[32] = "";
  if (GetRegString(kRegDevice, device, "Derivative", derivative, sizeof derivative) <= 0) return kVdiNoDerivative;
  lumaro::StoreLE32(block, static_cast<DWORD>(device));
  lumaro::StoreLE16(block + 4, DecodeDerivativeStr(derivative, device));
  return VdiCountersBlock(registration, block, TRUE);
}

}  // namespace devgate

extern "C" VdiError vdiDevUpdatePCCounter(LONG device, WORD index, LONG amount) {
  using namespace devgate;
  FollowRoot();
  const std::uint8_t* record = VdiFindDevice(device);
  if (!record) return kVdiBadDevice;
  if (index >= kCounterCount) return kVdiBadParameter;
  if (VdiEnsureConnected(device) != 0) return 0;  // nothing is counted off line
  UpdateSwCounters(lumaro::LoadLE32(record + kDeviceRegistration), index, static_cast<DWORD>(amount));
  return 0;
}
