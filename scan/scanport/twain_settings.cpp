#include "scan/scanport/twain_settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "scan/scanport/twain_containers.h"

namespace scanport {
namespace {

constexpr char kMissing[] = "NONE";
constexpr DWORD kValueSize = 20;
constexpr long kLargestSize = 32767;

std::string Read(const std::string& section, const char* key, const char* ini) {
  char value[kValueSize] = "";
  GetPrivateProfileString(section.c_str(), key, kMissing, value, kValueSize, ini);
  return value;
}

// A whole decimal number and nothing else, or nothing.
bool ReadNumber(const std::string& text, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text.c_str(), &end, 10);
  if (errno || !end || *end) return false;
  out = v;
  return true;
}

// A size in 1/300 inch: a number from 1 to 32767, anything else asks the device.
SHORT ReadSize(const std::string& text) {
  long v = 0;
  if (!ReadNumber(text, v) || v < 1 || v > kLargestSize) return -1;
  return static_cast<SHORT>(v);
}

}  // namespace

std::string TwainSectionName(const TW_IDENTITY& application) {
  std::string name = "TWAIN.";
  for (std::size_t i = 0; i < sizeof application.ProductName && application.ProductName[i]; ++i) {
    char c = application.ProductName[i];
    name += (c == ']' || c == '\r' || c == '\n') ? '_' : c;
  }
  return name;
}

void ReadApplicationSettings(TwainClient& s, const char* ini) {
  std::string section = TwainSectionName(s.appIdentity);
  // Each switch: its key, its field, and the text written when it is missing.
  // Only "TRUE" sets AllowDisable, ModalUI, Allow5InPxfer and InvertGrayscale;
  // only "FALSE" clears InvertBilevel.
  struct {
    const char* key;
    WORD TwainClient::*field;
    const char* written;
  } const switches[] = {{"AllowDisable", &TwainClient::AllowDisable, "FALSE"},
                        {"ModalUI", &TwainClient::ModalUI, "FALSE"},
                        {"Allow5InPxfer", &TwainClient::Allow5InPxfer, "FALSE"},
                        {"InvertGrayscale", &TwainClient::InvertGrayscale, "FALSE"},
                        {"InvertBilevel", &TwainClient::InvertBilevel, "TRUE"}};
  for (const auto& sw : switches) {
    std::string value = Read(section, sw.key, ini);
    bool default_on = std::strcmp(sw.written, "TRUE") == 0;
    s.*sw.field = default_on ? (value == "FALSE" ? 0 : 1) : (value == "TRUE" ? 1 : 0);
    if (value == kMissing) WritePrivateProfileString(section.c_str(), sw.key, sw.written, ini);
  }
  s.physicalHeight = ReadSize(Read(section, "ICapPhysicalHeight", ini));
  s.physicalWidth = ReadSize(Read(section, "ICapPhysicalWidth", ini));
  // The initial resolution only when the session offers it: "NONE", a text
  // that is no number or a resolution outside the list keeps 300.
  long dpi = 0;
  if (ReadNumber(Read(section, "DefRes", ini), dpi) && dpi > 0 && dpi <= kLargestSize) {
    std::vector<TW_UINT32> list;
    for (DWORD i = 0; i < s.resolutionCount; ++i) list.push_back(Fix32Bits(s.resolutionList[i]));
    TW_FIX32 wanted{static_cast<TW_INT16>(dpi), 0};
    if (FindItem(TWTY_FIX32, list, Fix32Bits(wanted)) != kNotFound) s.resolution = wanted;
  }
}

}  // namespace scanport
