// The MLC module's channels: one logical channel per client, kept in its
// record, opened on the client's device and driven through chanio, whose
// failures arrive shifted into the module's block of codes.
#include <cstdint>

#include "devgate/com/com_client_record.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_state.h"
#include "devgate/mlc/mlc_device_id.h"
#include "platform/base/byte_order.h"
#include "platform/device/chanio.h"

namespace devgate {

VdiError MlcResult(LONG result) {
  if (result >= 0) return result;
  return static_cast<SHORT>(result - 512);
}

namespace {

DWORD ChannelOf(const ClientRecord& record) { return lumaro::LoadLE32(record.data() + kClientChannel) & 0xFFFF; }

}  // namespace
}  // namespace devgate

extern "C" {

DWORD vdiMLCOpenChannel(VdiClient client, DWORD channel, DWORD value, DWORD* size, HWND window, UINT message,
                        DWORD reserved) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return 0;
  auto device = static_cast<LONG>(lumaro::LoadLE32(record.data() + kClientDevice));
  const std::uint8_t* device_record = VdiFindDevice(device);
  if (!device_record || VdiEnsureConnected(device) != 0) return 0;  // off line: -1281
  WORD port = lumaro::LoadLE16(device_record + kDevicePort);
  DWORD handle = 0;
  LONG opened = MLCOpenChannel(port & 0xFF, channel, value, size, &handle, window, message, reserved, 0, 0);
  if (opened < 0 || handle == 0) return 0;
  lumaro::StoreLE32(record.data() + kClientChannel, handle & 0xFFFF);
  return handle;
}

VdiError vdiMLCRead(VdiClient client, LPVOID buffer, DWORD length, DWORD wait, DWORD limit_ms) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  return MlcResult(MLCRead(ChannelOf(record), buffer, length, wait, limit_ms));
}

VdiError vdiMLCWrite(VdiClient client, LPCVOID buffer, DWORD length, DWORD wait, DWORD limit_ms) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  return MlcResult(MLCWrite(ChannelOf(record), buffer, length, wait, limit_ms));
}

VdiError vdiMLCCloseChannel(VdiClient client) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  LONG closed = MLCCloseChannel(ChannelOf(record));
  // The handle is no longer valid whatever the answer: a later open must not find it.
  lumaro::StoreLE32(record.data() + kClientChannel, 0);
  return MlcResult(closed);
}

VdiError vdiMLCPollChannels(DWORD value) { return devgate::MlcResult(MLCPollChannels(value)); }

}  // extern "C"
