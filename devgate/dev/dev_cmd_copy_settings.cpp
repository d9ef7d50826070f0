// The copy settings of a PC-assisted copy the device asks for, read from the
// device's cache file (written there with the defaults the first time).
#include <cstdio>

#include "devgate/dev/dev_cmd.h"
#include "devgate/dev/dev_parameters.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

struct Key {
  const char* name;
  LONG CopySettings::*wide;
  WORD CopySettings::*narrow;
};

constexpr Key kKeys[] = {
    {"NumCopies", nullptr, &CopySettings::copies},   {"Reduction", nullptr, &CopySettings::reduction},
    {"PrintMode", &CopySettings::print_mode, nullptr}, {"MediaType", &CopySettings::media_type, nullptr},
    {"CopyType", nullptr, &CopySettings::copy_type}, {"Contrast", nullptr, &CopySettings::contrast},
    {"Collate", &CopySettings::collate, nullptr},    {"Thumbnail", &CopySettings::thumbnail, nullptr},
};

LONG ValueOf(const CopySettings& s, const Key& key) { return key.wide ? s.*key.wide : s.*key.narrow; }

void SetValue(CopySettings& s, const Key& key, LONG value) {
  if (key.wide) {
    s.*key.wide = value;
  } else {
    s.*key.narrow = static_cast<WORD>(value);
  }
}

bool SectionHasKeys(const char* file) {
  char names[64] = "";
  return GetPrivateProfileString(kCopySettingsSection, nullptr, "", names, sizeof names, file) > 0;
}

void WriteDefaults(const char* file) {
  CopySettings defaults;
  char text[16];
  for (const Key& key : kKeys) {
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(ValueOf(defaults, key)));
    WritePrivateProfileString(kCopySettingsSection, key.name, text, file);
  }
  StampSection(file, kCopySettingsSection);
}

}  // namespace

CopySettings ReadCopySettings(const char* file) {
  CopySettings settings;
  if (!file || !*file) return settings;  // no cache file: the defaults, kept nowhere
  if (!SectionHasKeys(file)) {
    WriteDefaults(file);
    return settings;
  }
  for (const Key& key : kKeys)
    SetValue(settings, key, static_cast<LONG>(GetPrivateProfileInt(kCopySettingsSection, key.name,
                                                                   ValueOf(settings, key), file)));
  return settings;
}

void EncodeCopySettings(const CopySettings& s, std::uint8_t out[kVdiCopySettingsSize]) {
  lumaro::StoreLE16(out + 0, s.copies);
  lumaro::StoreLE16(out + 2, s.reduction);
  lumaro::StoreLE32(out + 4, static_cast<std::uint32_t>(s.print_mode));
  lumaro::StoreLE32(out + 8, static_cast<std::uint32_t>(s.media_type));
  lumaro::StoreLE16(out + 12, s.copy_type);
  lumaro::StoreLE16(out + 14, s.contrast);
  lumaro::StoreLE32(out + 16, static_cast<std::uint32_t>(s.collate));
  lumaro::StoreLE32(out + 20, static_cast<std::uint32_t>(s.thumbnail));
}

}  // namespace devgate
