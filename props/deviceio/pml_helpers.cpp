// Management object helpers over the device library's get and set calls.
#include <cstring>
#include <string>

#include "uikit/guidelink/guidelink.h"
#include "props/deviceio/device_io.h"

namespace {

constexpr BYTE kTypeEnum = 1, kTypeInteger = 2, kTypeText = 4, kTypeCollection = 8;
constexpr std::size_t kTextField = 256;

BOOL Set(VdiClient client, DWORD object, LPCVOID value, BYTE type, DWORD length) {
  BYTE reply[256];
  DWORD reply_length = 0;
  return vdiPMLSetObjectValue(client, object, value, type, length, reply, sizeof reply, &reply_length) >= 0 ? TRUE
                                                                                                           : FALSE;
}

void Get(VdiClient client, DWORD object, void* buffer, DWORD capacity) {
  BYTE type = 0;
  DWORD length = 0;
  vdiPMLGetObjectValue(client, object, buffer, capacity, &type, &length);
}

}  // namespace

BOOL SetPMLEnum(VdiClient client, DWORD object, WORD value) { return Set(client, object, &value, kTypeEnum, 2); }
BOOL SetPMLInteger(VdiClient client, DWORD object, DWORD value) {
  return Set(client, object, &value, kTypeInteger, 4);
}
BOOL SetPMLCollection(VdiClient client, DWORD object, DWORD bits) {
  return Set(client, object, &bits, kTypeCollection, 4);
}

BOOL SetPMLString(VdiClient client, DWORD object, LPCSTR text) {
  // The device takes single-byte text: each double-byte character becomes one "?".
  std::string sent;
  for (const char* p = text ? text : ""; *p && sent.size() < kTextField; ++p) {
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) {
      sent.push_back('?');
      ++p;
    } else {
      sent.push_back(*p);
    }
  }
  return Set(client, object, sent.data(), kTypeText, static_cast<DWORD>(sent.size()));
}

DWORD GetPMLInteger(VdiClient client, DWORD object) {
  DWORD value = 0;
  Get(client, object, &value, sizeof value);
  return value;
}

WORD GetPMLEnum(VdiClient client, DWORD object) {
  WORD value = 0;
  Get(client, object, &value, sizeof value);
  return value;
}

LPCSTR GetPMLString(VdiClient client, DWORD object) {
  static char text[kTextField + 1];
  char read[kTextField] = {};
  Get(client, object, read, sizeof read);
  std::memcpy(text, read, kTextField);
  text[kTextField] = '\0';
  return text;
}

void ShowHelpLink9990() { NEBROLink(9990, 0); }
void ShowHelpLink9991() { NEBROLink(9991, 0); }
void ShowHelpLink9993() { NEBROLink(9993, 0); }
