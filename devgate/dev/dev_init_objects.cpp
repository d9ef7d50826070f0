// The management objects at a connection: objects marked for reset go back
// to 1 from 4 or 5, and the objects kept in the cache are copied from the
// device into [PML Parms] of the device's cache file.
#include <cstdio>
#include <string>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_init.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_progress.h"
#include "devgate/pml/pml_access.h"
#include "devgate/pml/pml_table.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/clock.h"

namespace devgate {
namespace {

constexpr DWORD kDSeriesKeptObjects[] = {34, 67, 68, 69};
constexpr std::size_t kLongestValue = 256;

void KeepInCache(const char* file, DWORD index, const BYTE* value, DWORD length) {
  std::string key = std::to_string(index);
  if (length > 0) WriteIniBinary("PML Parms", key.c_str(), value, static_cast<SHORT>(length), file);
  else WritePrivateProfileString("PML Parms", key.c_str(), "", file);
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%lu", static_cast<unsigned long>(lumaro::crt::time(nullptr)));
  WritePrivateProfileString("PML Parms", "LastUpdate", stamp, file);
}

}  // namespace

void VdiResetObjectsAtConnection(DWORD registration) {
  for (DWORD index = 1; index <= kPmlLastIndex; ++index) {
    const PmlObjectEntry* e = PmlEntry(index);
    if (!e || !(e->flags & kPmlResetOnConnect)) continue;
    DWORD value = 0;
    if (PmlGetInt(registration, index, &value) >= 0 && (value == 4 || value == 5)) PmlSetInt(registration, index, 1);
  }
}

VdiError VdiSaveObjects(std::uint8_t* record, DWORD registration) {
  if (!record) return kVdiBadParameter;
  VdiProgressLine(record, 0, "Retrieving settings, resetting states ... ", FALSE);
  if (Customization(record, kCustomDSeries))
    for (DWORD index : kDSeriesKeptObjects) PmlAddFlags(index, kPmlCacheOnRead);
  VdiResetObjectsAtConnection(registration);
  const char* file = DeviceCachePath(record);
  for (DWORD index = 1; index <= kPmlLastIndex; ++index) {
    const PmlObjectEntry* e = PmlEntry(index);
    if (!e) continue;
    if ((e->flags & kPmlCacheOnRead) && file && file[0]) {
      BYTE value[kLongestValue] = {};
      BYTE type = e->type;
      DWORD length = 0;
      DWORD capacity = e->size < kLongestValue ? e->size : kLongestValue;
      if (e->type == kPmlTypeString) capacity = capacity + 1 < kLongestValue ? capacity + 1 : kLongestValue;
      VdiError r = PmlGetRaw(registration, e->identifier, PmlIdentifierLength(*e), value, capacity, &type, &length);
      if (r >= 0) KeepInCache(file, index, value, e->type == kPmlTypeString ? static_cast<DWORD>(r) : capacity);
    }
  }
  VdiProgressDone(record, 0);
  return 0;
}

}  // namespace devgate
