// The device's clock: object 3 with the local date and time (7 bytes),
// object 23 with the 12/24-hour setting and parameter 148 with the date
// order of the regional settings.
#include <ctime>

#include "devgate/dev/dev_init.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/pml/pml_access.h"
#include "devgate/pml/pml_table.h"
#include "platform/kernel/clock.h"
#include "platform/windows.h"

namespace devgate {
namespace {

constexpr DWORD kClockObject = 3;
constexpr DWORD kHourFormatObject = 23;
constexpr int kDateOrderParameter = 148;
constexpr DWORD kLatestTime = 0x7FFFFFFF;
constexpr std::size_t kClockBytes = 7;
constexpr VdiError kBadDateTime = -1285;

}  // namespace

VdiError VdiSetDeviceClock(std::uint8_t* record, DWORD time) {
  if (!record) return kVdiBadParameter;
  DWORD registration = DeviceRegistration(record);
  if (!registration) return 0;
  const PmlObjectEntry* entry = PmlEntry(kClockObject);
  BYTE current[64] = {};
  if (!entry || entry->size > sizeof current) return kVdiBadParameter;
  if (VdiError r = PmlGetBinary(registration, kClockObject, current); r < 0) return r;
  // 0 stands for now (also a time the signed 32-bit clock cannot hold).
  std::time_t when = time == 0 || time > kLatestTime ? lumaro::crt::time(nullptr) : static_cast<std::time_t>(time);
  std::tm* local = lumaro::crt::localtime(&when);
  if (!local) return kBadDateTime;
  BYTE clock[64] = {};
  const int fields[kClockBytes] = {local->tm_year, local->tm_mon + 1, local->tm_mday, local->tm_wday + 1,
                                   local->tm_hour, local->tm_min,     local->tm_sec};
  for (std::size_t i = 0; i < kClockBytes; ++i) clock[i] = static_cast<BYTE>(fields[i]);
  if (VdiError r = PmlSetBinary(registration, kClockObject, clock); r < 0) return r;
  DWORD hours = GetProfileInt("intl", "iTime", 0) == 1 ? 2 : 1;
  if (VdiError r = PmlSetInt(registration, kHourFormatObject, hours); r < 0) return r;
  auto order = static_cast<WORD>(GetProfileInt("intl", "iDate", 0));
  if (VdiError r = VdiSetParameter(record, kDateOrderParameter, order); r < 0) return r;
  return 0;
}

}  // namespace devgate
