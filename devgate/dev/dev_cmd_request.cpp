// The Cmd module's request: a command and its argument record packed into
// one global block and sent to the manager window as copied data, so that
// the work runs in the manager program. Packet layout: VdiCmdRequest in
// devgate.h.
#include <algorithm>
#include <cstring>

#include "devgate/com/com_services.h"
#include "devgate/frame/frame_global_block.h"
#include "devgate/frame/frame_state.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// The name field holds 16-bit offsets' worth at most.
constexpr std::size_t kLongestNameField = 0xFFFF - VdiCmdRequest::kHeaderSize;

// Frees the block on every path.
struct HeldBlock {
  void* bytes = nullptr;
  ~HeldBlock() { VdiGlobalFree(&bytes); }
};

}  // namespace
}  // namespace devgate

extern "C" VdiError vdiCommandRequest(LPCSTR command, LPVOID argument, WORD length) {
  using namespace devgate;
  FollowRoot();
  HWND manager = GlobalBlock().ManagerWindow();
  if (!manager || !IsWindow(manager)) return -1;
  // What would have faulted while the packet was built answers -1.
  if (length > 0 && !argument) return -1;
  bool numbered = IS_INTRESOURCE(command);
  std::size_t name_field = numbered ? 2 : std::max<std::size_t>(std::strlen(command) + 1, 2);
  if (name_field > kLongestNameField) return -1;

  auto* record = static_cast<std::uint8_t*>(argument);
  const std::uint8_t* extra = nullptr;
  std::size_t extra_length = 0;
  WORD number = numbered ? LOWORD(reinterpret_cast<ULONG_PTR>(command)) : 0;
  if ((number == kVdiCmdScan || number == kVdiCmdFaxPrint) && record &&
      length >= kVdiScanJobExtraLengthAt + 2) {
    // The extra data follows the caller's record; the address field goes
    // out as 0, and stays 0 in the caller's record.
    extra_length = lumaro::LoadLE16(record + kVdiScanJobExtraLengthAt);
    extra = record + length;
    lumaro::StoreLE32(record + kVdiScanJobExtraAddressAt, 0);
  }

  std::size_t total = VdiCmdRequest::kHeaderSize + name_field + length + extra_length;
  HeldBlock block;
  VdiGlobalAlloc(&block.bytes, total);
  if (!block.bytes) return kVdiNoMemory;
  auto* packet = static_cast<std::uint8_t*>(block.bytes);
  WORD argument_offset = static_cast<WORD>(VdiCmdRequest::kHeaderSize + name_field);
  lumaro::StoreLE16(packet + VdiCmdRequest::kHeaderSizeAt, VdiCmdRequest::kHeaderSize);
  lumaro::StoreLE16(packet + VdiCmdRequest::kArgumentOffsetAt, argument_offset);
  lumaro::StoreLE16(packet + VdiCmdRequest::kArgumentLengthAt, length);
  std::uint8_t* name = packet + VdiCmdRequest::kNameAt;
  if (numbered) {
    name[0] = 0;
    name[1] = static_cast<std::uint8_t>(reinterpret_cast<ULONG_PTR>(command));
  } else {
    std::memcpy(name, command, std::strlen(command));  // the block is zero-filled
  }
  if (length > 0) std::memcpy(packet + argument_offset, record, length);
  if (extra_length > 0) std::memcpy(packet + argument_offset + length, extra, extra_length);

  COPYDATASTRUCT data{kVdiCmdRequestTag, static_cast<DWORD>(total), block.bytes};
  return static_cast<VdiError>(SendMessage(manager, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
}
