// Stand-ins for what the device's requests reach outside the Cmd module, so
// the tests run them on a record of their own: the record's registration
// and cache path as the library reads them, the cache stamp, and a write of
// a management object that is kept, not sent.
#include <cstdio>
#include <ctime>
#include <cstring>

#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_record.h"
#include "devgate/pml/pml_access.h"
#include "devgate/tests/cmd_neighbours_standin.h"
#include "platform/base/byte_order.h"

namespace devgate {

std::vector<test::ObjectWrite>& test::ObjectWrites() {
  static std::vector<ObjectWrite> writes;
  return writes;
}
VdiError test::object_write_answer = 0;

DWORD DeviceRegistration(const std::uint8_t* record) { return lumaro::LoadLE32(record + kDeviceRegistration); }
const char* DeviceCachePath(const std::uint8_t* record) {
  return reinterpret_cast<const char*>(record + kDeviceCachePath);
}
void StampSection(const char* file, const char* section) {
  char now[24];
  std::snprintf(now, sizeof now, "%lu", static_cast<unsigned long>(std::time(nullptr)));
  WritePrivateProfileString(section, "LastUpdate", now, file);
}
VdiError PmlSetInt(DWORD registration, DWORD index, DWORD value) {
  test::ObjectWrites().push_back({registration, index, value});
  return test::object_write_answer;
}

}  // namespace devgate
