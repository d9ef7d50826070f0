#include "devgate/dev/dev_commands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_state.h"
#include "devgate/mlc/mlc_device_id.h"
#include "devgate/pml/pml_access.h"
#include "platform/device/chanio.h"

namespace devgate {
namespace {

constexpr DWORD kBoardRevisionObject = 156;
constexpr int kBoardRevisionReply = 16;

// Writes all of `data` within the limit; 0, a shifted failure, or -528.
VdiError WriteWithin(DWORD handle, const char* data, DWORD length) {
  DWORD start = GetTickCount();
  DWORD written = 0;
  while (written < length && GetTickCount() - start < kCommandLimitMs) {
    LONG took = MLCWrite(handle, data + written, length - written, 1, kCommandLimitMs);
    if (took < 0) return MlcResult(took);
    written += static_cast<DWORD>(took);
    MLCPollChannels(0);
  }
  return written < length ? kVdiCommandNotWritten : 0;
}

// The first byte within the limit, then what else is there at once.
LONG ReadReply(DWORD handle, char* area, int size) {
  LONG first = MLCRead(handle, area, 1, 1, kCommandLimitMs);
  if (first <= 0 || size <= 1) return first;
  LONG rest = MLCRead(handle, area + 1, static_cast<DWORD>(size - 1), 0, 0);
  return rest < 0 ? rest : first + rest;
}

}  // namespace

VdiError VdiSendDeviceCommand(WORD port, LPCSTR command, LPSTR reply, int reply_size) {
  if (!command) return kVdiBadParameter;
  if (reply_size < 0 || (reply_size > 0 && !reply)) reply_size = 0;
  std::vector<char> text, area;
  try {
    text.resize(std::strlen(command) + 1);
    area.assign(static_cast<std::size_t>(reply_size) + 1, '\0');
  } catch (const std::bad_alloc&) {
    return kVdiNoMemory;
  }
  DWORD size = kMlcDefaultBufferSize;
  DWORD handle = 0;
  LONG opened = MLCOpenChannel(port & 0xFF, kCommandChannel, 1, &size, &handle, nullptr, 0, 0, 0, 0);
  if (opened < 0) return MlcResult(opened);
  ReplaceDbcsChars(command, text.data(), static_cast<int>(text.size()));
  VdiError result = WriteWithin(handle, text.data(), static_cast<DWORD>(std::strlen(text.data())));
  if (result == 0 && reply_size > 0) {
    LONG got = ReadReply(handle, area.data(), reply_size);
    // The area holds reply_size + 1 bytes; the caller's buffer takes at
    // most reply_size - 1 characters and the zero.
    reply[0] = '\0';
    if (got < 0) {
      result = MlcResult(got);
    } else {
      std::size_t n = strnlen(area.data(), static_cast<std::size_t>(reply_size - 1));
      std::memcpy(reply, area.data(), n);
      reply[n] = '\0';
    }
  }
  MLCCloseChannel(handle);
  return result < 0 ? result : opened;
}

DWORD VdiReadBoardRevision(const std::uint8_t* record, DWORD registration, WORD port) {
  DWORD revision = 0;
  if (PmlGetInt(registration, kBoardRevisionObject, &revision) >= 0 && static_cast<LONG>(revision) > 0)
    return revision;
  if (record && Customization(record, kCustomNotSupportedFunc)) return 0;
  char reply[kBoardRevisionReply + 1] = "";
  if (VdiSendDeviceCommand(port, "udw.brdrvraw;", reply, kBoardRevisionReply) <= 0) return 0;
  return static_cast<DWORD>(std::strtoul(reply, nullptr, 10));
}

}  // namespace devgate

extern "C" VdiError vdiDevSendUnderwareCmd(WORD port, LPCSTR command, LPSTR reply, int reply_size) {
  devgate::FollowRoot();
  return devgate::VdiSendDeviceCommand(port, command, reply, reply_size);
}
