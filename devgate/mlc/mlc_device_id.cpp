// The MLC module's device ID: read from the port through chanio and parsed
// in place (mlc_device_id_parse.cpp).
#include <cstring>

#include "devgate/dev/dev_table.h"
#include "devgate/mlc/mlc_device_id.h"
#include "platform/device/chanio.h"

namespace devgate {
namespace {

constexpr WORD kDeviceIdSize = 256;

}  // namespace

VdiError VdiDeviceIdField(WORD port, int key, LPSTR buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  char text[kDeviceIdSize] = "";
  SHORT fields[kDeviceIdKeyCount + 1] = {};
  VdiError result = vdiMLCGetDeviceID(port, fields, text, kDeviceIdSize);
  if (result < 0 || key < 0 || key >= kDeviceIdKeyCount || !buffer || size <= 0) return result;
  SHORT at = fields[key + 1];
  if (at >= 0 && at < static_cast<SHORT>(kDeviceIdSize)) {
    std::strncpy(buffer, text + at, static_cast<std::size_t>(size) - 1);
    buffer[size - 1] = '\0';
  }
  return result;
}

}  // namespace devgate

extern "C" {

VdiError vdiMLCParseDeviceID(LPSTR text, SHORT* fields) {
  if (!text || !fields) return kVdiBadParameter;
  return devgate::VdiParseDeviceId(text, fields);
}

VdiError vdiMLCGetDeviceID(DWORD port, SHORT* fields, LPSTR buffer, SHORT length) {
  using namespace devgate;
  if (!buffer || length <= 0) return kVdiBadParameter;
  buffer[0] = '\0';
  LONG read = MLCGetDeviceId(port & 0xFF, buffer, static_cast<WORD>(length));
  if (read < 0) return MlcResult(read);
  buffer[length - 1] = '\0';  // whatever the transport wrote, the text ends inside the buffer
  if (buffer[0] == '\0') return kVdiOffline;
  SHORT own[kDeviceIdKeyCount + 1] = {};
  return VdiParseDeviceId(buffer, fields ? fields : own);
}

}  // extern "C"
