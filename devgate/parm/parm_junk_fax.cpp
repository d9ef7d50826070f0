// The blocked fax numbers ("Fax Blocking": keys "0" to "9", each a quoted
// number) and the fax forwarding ("Fax Forwarding": "PhoneNumber",
// "StartTime" and "StopTime" of six numbers) of the device's cache file.
#include <cstdio>
#include <cstring>
#include <string>

#include "devgate/dev/dev_capability_text.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/frame/frame_state.h"
#include "devgate/parm/parm_cache.h"
#include "foundation/modelbase/modelbase.h"

namespace devgate {
namespace {

constexpr const char* kBlocking = "Fax Blocking";
constexpr const char* kForwarding = "Fax Forwarding";
constexpr int kBlockedNumbers = 10;
constexpr SHORT kBlockedLength = 20;
constexpr WORD kUnquoted = 0x0700;

bool ReadTime(const char* file, const char* key, FaxForwardTime* out) {
  char text[128] = "";
  if (GetPrivateProfileString(kForwarding, key, "", text, sizeof text, file) == 0) return false;
  std::vector<long> numbers = NumberList(text);
  // Numbers a short value lacks are 0.
  for (int i = 0; i < 6; ++i) out->value[i] = static_cast<WORD>(i < static_cast<int>(numbers.size()) ? numbers[i] : 0);
  return true;
}

void WriteTime(const char* file, const char* key, const FaxForwardTime* t) {
  char text[96];
  std::snprintf(text, sizeof text, "%d, %d, %d, %d, %d, %d", t->value[0], t->value[1], t->value[2], t->value[3],
                t->value[4], t->value[5]);
  WritePrivateProfileString(kForwarding, key, text, file);
}

}  // namespace

void ParmReadJunkFax(JunkFaxList* list, const char* file) {
  std::memset(list, 0, sizeof *list);
  list->header.version = 2;
  list->header.size = sizeof list->number[0];
  int found = 0;
  for (int k = 0; k < kBlockedNumbers; ++k) {
    char value[kBlockedLength + 1] = "";
    char key[4];
    std::snprintf(key, sizeof key, "%d", k);
    if (GetIniStringEx(kBlocking, key, value, sizeof value, file, kUnquoted) <= 0) continue;
    std::memcpy(list->number[found++], value, std::strlen(value));
  }
  list->header.count = static_cast<SHORT>(found);
}

}  // namespace devgate

extern "C" {

VdiError vdiParmGetJunkFax(VdiClient client, JunkFaxList* list) {
  using namespace devgate;
  FollowRoot();
  ParmTarget target;
  if (VdiError rc = ParmClientTarget(client, target)) return rc;
  if (!list) return kVdiBadParameter;
  ParmReadJunkFax(list, target.file.c_str());
  return 0;
}

VdiError vdiParmSetJunkFax(VdiClient client, const JunkFaxList* list) {
  using namespace devgate;
  FollowRoot();
  ParmTarget target;
  VdiError rc = ParmClientTarget(client, target);
  if (rc == kVdiBadClient) return rc;
  if (!list) return kVdiBadParameter;
  if (rc == 0) {
    const char* file = target.file.c_str();
    WritePrivateProfileString(kBlocking, nullptr, nullptr, file);
    StampSection(file, kBlocking);
    int count = list->header.count < 0 ? 0 : std::min<int>(list->header.count, kBlockedNumbers);
    for (int k = 0; k < kBlockedNumbers; ++k) {
      char key[4];
      std::snprintf(key, sizeof key, "%d", k);
      if (k < count) {
        std::string number(list->number[k], strnlen(list->number[k], sizeof list->number[k] - 1));
        WritePrivateProfileString(kBlocking, key, ("\"" + number + "\"").c_str(), file);
      } else {
        WritePrivateProfileString(kBlocking, key, nullptr, file);
      }
    }
  }
  RequestParmDownload();  // also without a cache file
  return 0;
}

VdiError vdiParmGetFaxForward(VdiClient client, LPSTR number, FaxForwardTime* start, FaxForwardTime* stop) {
  using namespace devgate;
  FollowRoot();
  ParmTarget target;
  if (VdiError rc = ParmClientTarget(client, target)) return rc;
  if (!number || !start || !stop) return kVdiBadParameter;
  const char* file = target.file.c_str();
  bool complete = ReadTime(file, "StartTime", start) & ReadTime(file, "StopTime", stop);
  number[0] = '\0';
  complete &= GetPrivateProfileString(kForwarding, "PhoneNumber", "", number, 51, file) > 0;
  return complete ? 0 : kVdiIncomplete;
}

VdiError vdiParmSetFaxForward(VdiClient client, LPCSTR number, const FaxForwardTime* start,
                              const FaxForwardTime* stop) {
  using namespace devgate;
  FollowRoot();
  ParmTarget target;
  VdiError rc = ParmClientTarget(client, target);
  if (rc == kVdiBadClient) return rc;
  if (!number || !start || !stop) return kVdiBadParameter;
  if (rc == 0) {
    const char* file = target.file.c_str();
    StampSection(file, kForwarding);
    WritePrivateProfileString(kForwarding, "PhoneNumber", number, file);
    WriteTime(file, "StartTime", start);
    WriteTime(file, "StopTime", stop);
  }
  RequestParmDownload();
  return 0;
}

}  // extern "C"
