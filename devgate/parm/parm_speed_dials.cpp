// Speed dials in "Speed Dials" of the device's cache file, one line each:
//   format,tag,"name",...   format 1: ,"number text"   format 2: ,code,code...
// (format 1: the number is text, at most 50 characters; format 2: at most
// 20 digit codes, one decimal byte value each; a name of at most 16.)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_state.h"
#include "devgate/parm/parm_cache.h"
#include "devgate/parm/parm_speed_dials.h"
#include "devgate/parm/parm_transfers.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr const char* kSection = "Speed Dials";
constexpr std::size_t kNameRoom = 17;
constexpr std::size_t kNumberRoom = 51;
constexpr int kMaxDigits = 20;
constexpr const char* kDeleted = "(deleted)";

// The comma-separated fields of a line; quotes enclose a field and are
// removed, blanks around an unquoted field are cut.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i <= line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') {
      std::size_t end = line.find('"', i + 1);
      if (end == std::string::npos) end = line.size();
      field = line.substr(i + 1, end - i - 1);
      i = end + 1;
      std::size_t comma = line.find(',', i);
      i = comma == std::string::npos ? line.size() + 1 : comma + 1;
    } else {
      std::size_t comma = line.find(',', i);
      std::size_t end = comma == std::string::npos ? line.size() : comma;
      field = line.substr(i, end - i);
      while (!field.empty() && field.back() == ' ') field.pop_back();
      i = end + 1;
    }
    out.push_back(field);
  }
  if (!out.empty() && out.size() == 1 && out[0].empty()) out.clear();
  return out;
}

std::string Key(int entry) { return std::to_string(entry); }

std::string ReadLine(const char* file, int entry) {
  char line[512] = "";
  GetPrivateProfileString(kSection, Key(entry).c_str(), "", line, sizeof line, file);
  return line;
}

void CopyCut(char* out, std::size_t room, const std::string& text) {
  std::memset(out, 0, room);
  std::memcpy(out, text.data(), std::min(text.size(), room - 1));
}

}  // namespace

VdiError ParmReadDialEntry(const char* file, int entry, SpeedDialEntry* out, LONG* tag) {
  if (!file || !out) return kVdiBadParameter;
  std::vector<std::string> f = Fields(ReadLine(file, entry));
  if (f.empty() || f[0].empty()) return kVdiBadParameter;
  long format = std::strtol(f[0].c_str(), nullptr, 10);
  if (format != 1 && format != 2) return kVdiBadSpeedDialFormat;
  std::memset(out, 0, sizeof *out);
  out->entry = static_cast<WORD>(entry);
  out->name_room = kNameRoom;
  out->number_room = kNumberRoom;
  if (tag) *tag = f.size() > 1 ? static_cast<LONG>(std::strtol(f[1].c_str(), nullptr, 10)) : 0;
  if (f.size() > 2) CopyCut(out->name, kNameRoom, f[2]);
  if (format == 2) {
    int count = 0;
    for (std::size_t i = 3; i < f.size() && count < kMaxDigits; ++i)
      out->number[count++] = static_cast<BYTE>(std::strtol(f[i].c_str(), nullptr, 10));
    out->digits = static_cast<BYTE>(count);
    if (!CurrentDebugSettings().bNoGDTermFlag) out->number[count] = 0xFF;  // the end mark, not counted
  } else if (f.size() > 3) {
    CopyCut(reinterpret_cast<char*>(out->number), kNumberRoom, f[3]);
  }
  return 0;
}

VdiError ParmGetDialCode(int entry, const char* file, VdiDialCode* out) {
  if (!out) return kVdiBadParameter;
  std::memset(out, 0, sizeof *out);
  out->entry = static_cast<WORD>(entry);
  SpeedDialEntry read{};
  LONG tag = 0;
  if (ParmReadDialEntry(file, entry, &read, &tag) != 0) return kVdiNoSpeedDial;
  out->tag = tag;
  std::memcpy(out->name, read.name, sizeof out->name);
  out->digits = read.digits;
  if (read.digits) std::memcpy(out->number, read.number, read.digits);
  else std::memcpy(out->number, read.number, sizeof out->number);
  return 0;
}

std::string FormatDialLine(const VdiDialCode& code) {
  char head[48];
  int digits = std::min<int>(code.digits, kMaxDigits);
  std::snprintf(head, sizeof head, "%d,%ld,", digits > 0 ? 2 : 1, static_cast<long>(code.tag));
  std::string line = head;
  std::string name(code.name, strnlen(code.name, kNameRoom - 1));
  if (!name.empty()) line += "\"" + name + "\"";
  if (digits > 0) {
    for (int i = 0; i < digits; ++i) line += "," + std::to_string(code.number[i]);
  } else {
    const char* text = reinterpret_cast<const char*>(code.number);
    line += ",\"" + std::string(text, strnlen(text, kNumberRoom - 1)) + "\"";
  }
  return line;
}

VdiError ParmReadSpeedDials(ParmListHolder* holder, const char* file) {
  if (!holder || !file) return kVdiBadParameter;
  holder->last_update = static_cast<DWORD>(GetPrivateProfileInt(kSection, "LastUpdate", 0, file));
  constexpr std::size_t kEntries = 100;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(ParmListHeader) + kEntries * sizeof(SpeedDialEntry));
  holder->block = block;
  if (!block) return kVdiNoMemory;
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
  bytes[0] = 2;
  lumaro::StoreLE16(bytes + 2, kEntries);
  lumaro::StoreLE16(bytes + 4, sizeof(SpeedDialEntry));
  auto* entries = reinterpret_cast<SpeedDialEntry*>(bytes + sizeof(ParmListHeader));
  for (std::size_t i = 0; i < kEntries; ++i) {
    SpeedDialEntry& e = entries[i];
    e.entry = static_cast<WORD>(i);
    e.name_room = kNameRoom;
    e.number_room = kNumberRoom;
    LONG tag = 0;
    if (ParmReadDialEntry(file, static_cast<int>(i), &e, &tag) != 0) {
      std::memset(&e, 0, sizeof e);
      e.entry = static_cast<WORD>(i);
      e.name_room = kNameRoom;
      e.number_room = kNumberRoom;
    } else if (tag == -1 && e.digits == 0 && std::strcmp(reinterpret_cast<char*>(e.number), kDeleted) == 0) {
      std::memset(e.name, 0, sizeof e.name);  // a deleted entry shows as empty
      std::memset(e.number, 0, sizeof e.number);
    }
  }
  GlobalUnlock(block);
  SHORT keys = 0;
  if (HGLOBAL list = GetIniFields(file, kSection, &keys)) GlobalFree(list);
  return keys;
}

VdiError ParmSetDialCodeAt(const char* file, int entry, VdiDialCode* code, BOOL request) {
  if (!file || !code) return kVdiBadParameter;
  StampSection(file, kSection);
  code->entry = static_cast<WORD>(entry);
  bool empty = code->digits == 0 && code->number[0] == 0;
  if (empty) WritePrivateProfileString(kSection, Key(entry).c_str(), nullptr, file);
  else WritePrivateProfileString(kSection, Key(entry).c_str(), FormatDialLine(*code).c_str(), file);
  if (request) RequestParmDownload();
  return 0;
}

VdiError ParmSyncSpeedDials(LONG device) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record || lumaro::LoadLE32(record + kCapFaxOutOfBox) == 0) return 0;
  const char* file = DeviceCachePath(record);
  if (!file[0] || GetFileAttributes(file) == INVALID_FILE_ATTRIBUTES) return kVdiNoCacheFile;
  HGLOBAL list = nullptr;
  VdiError result = ParmUploadSync(device, kXferSpeedDialGet, 0, &list);
  if (result < 0 || !list) return result;
  result = ParmMergeSpeedDials(file, static_cast<const std::uint8_t*>(GlobalLock(list)), GlobalSize(list));
  GlobalUnlock(list);
  GlobalFree(list);
  return result;
}

VdiError ParmMergeSpeedDials(const char* file, const std::uint8_t* list, std::size_t length) {
  if (length < sizeof(ParmListHeader)) return 0;
  auto count = static_cast<std::size_t>(std::max<SHORT>(0, static_cast<SHORT>(lumaro::LoadLE16(list + 2))));
  std::size_t room = (length - sizeof(ParmListHeader)) / sizeof(SpeedDialEntry);
  if (count > room) count = room;  // the device's count held to what it sent
  VdiError result = 0;
  for (std::size_t i = 0; i < count; ++i) {
    SpeedDialEntry device_entry;
    std::memcpy(&device_entry, list + sizeof(ParmListHeader) + i * sizeof(SpeedDialEntry), sizeof device_entry);
    device_entry.name[kNameRoom - 1] = 0;
    device_entry.number[kNumberRoom - 1] = 0;
    BYTE digits = std::min<BYTE>(device_entry.digits, kMaxDigits);
    const char* device_text = reinterpret_cast<const char*>(device_entry.number);
    bool device_has_number = digits > 0 || device_text[0] != 0;
    VdiDialCode cached{};
    VdiError read = ParmGetDialCode(static_cast<int>(i), file, &cached);
    bool differs;
    if (read == 0) {
      differs = cached.digits != digits || strcasecmp(cached.name, device_entry.name) != 0 ||
                (digits > 0 ? std::memcmp(cached.number, device_entry.number, digits) != 0
                            : strcasecmp(reinterpret_cast<const char*>(cached.number), device_text) != 0);
    } else if (read == kVdiNoSpeedDial) {
      differs = device_has_number;
    } else {
      continue;
    }
    if (!differs) continue;
    VdiDialCode next{};
    if (cached.name[0] == 0 || device_entry.name[0] != 0 || device_has_number) {
      std::memcpy(next.name, device_entry.name, sizeof next.name);
      next.digits = digits;
      std::memcpy(next.number, device_entry.number, sizeof next.number);
    } else {
      // The device dropped a named entry: it stays, marked deleted.
      std::memcpy(next.name, cached.name, sizeof next.name);
      next.tag = -1;
      std::memcpy(next.number, kDeleted, std::strlen(kDeleted) + 1);
    }
    result = ParmSetDialCodeAt(file, static_cast<int>(i), &next, FALSE);
  }
  return result;
}

}  // namespace devgate

extern "C" {

VdiError ParmSetDialCode(LPCSTR file, int entry, VdiDialCode* code, BOOL request) {
  devgate::FollowRoot();
  return devgate::ParmSetDialCodeAt(file, entry, code, request);
}

VdiError vdiParmGetDialCode(VdiClient client, int entry, VdiDialCode* code) {
  using namespace devgate;
  FollowRoot();
  ParmTarget target;
  if (VdiError rc = ParmClientTarget(client, target)) return rc;
  return ParmGetDialCode(entry, target.file.c_str(), code);
}

VdiError vdiParmSetDialCode(VdiClient client, int entry, VdiDialCode* code) {
  using namespace devgate;
  FollowRoot();
  ParmTarget target;
  if (VdiError rc = ParmClientTarget(client, target)) return rc;
  ParmSetDialCodeAt(target.file.c_str(), entry, code, TRUE);
  return 0;
}

VdiError vdiParmSyncSpeedDials(VdiClient client) {
  using namespace devgate;
  FollowRoot();
  ParmTarget target;
  if (VdiError rc = ParmClientTarget(client, target)) return rc;
  return ParmSyncSpeedDials(target.device);
}

}  // extern "C"
