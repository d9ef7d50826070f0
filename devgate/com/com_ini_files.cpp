// A client's INI files (the product INI of its device's model, the device's
// cache INI), and integers of a device's product INI.
#include <cstring>
#include <string>

#include "devgate/com/com_client_record.h"
#include "devgate/com/com_services.h"
#include "devgate/frame/frame_product_ini.h"
#include "devgate/frame/frame_state.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// Copies `path` into the caller's buffer, cut to fit; its length.
int CopyPath(const std::string& path, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::size_t n = std::min<std::size_t>(path.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// The device number of a client; false for a bad handle.
bool ClientDevice(VdiClient client, LONG& device) {
  ClientRecord record(client);
  if (!record) return false;
  device = static_cast<LONG>(lumaro::LoadLE32(record.data() + kClientDevice));
  return true;
}

}  // namespace

LONG VdiReadDeviceIniInt(LONG device, LPCSTR section, LPCSTR key, LONG default_value) {
  std::string ini = ProductIniOfDevice(device);
  if (ini.empty()) return default_value;
  return static_cast<LONG>(GetPrivateProfileInt(section, key, default_value, ini.c_str()));
}

}  // namespace devgate

extern "C" {

int vdiGetProdIniFileName(VdiClient client, LPSTR buffer, int size) {
  using namespace devgate;
  FollowRoot();
  LONG device = 0;
  if (!ClientDevice(client, device)) return 0;
  return CopyPath(ProductIniOfDevice(device), buffer, size);
}

int vdiGetDevIniFileName(VdiClient client, LPSTR buffer, int size) {
  using namespace devgate;
  FollowRoot();
  LONG device = 0;
  if (!ClientDevice(client, device)) return 0;
  char path[MAX_PATH] = "";
  GetRegString(kRegDevice, device, "DevIniFile", path, sizeof path);
  return CopyPath(path, buffer, size);
}

}  // extern "C"
