#include "printing/common/per_cis.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/windows.h"
#include "printing/common/cs_strings.h"

namespace {

// A value name as 8-bit text; false when it cannot be one.
bool NarrowName(const char16_t* name, char* out, std::size_t size) {
  if (name == nullptr || name[0] == 0 || static_cast<std::size_t>(CSiStrlen(name)) >= size) return false;
  CSiChar2Char(out, name);
  return std::strpbrk(out, "=[]\r\n") == nullptr;
}

// Never a stored value: the profile functions return it only for an absent key.
constexpr const char* kAbsent = "\x01";

}  // namespace

PerCIS::~PerCIS() = default;

std::int32_t PerCIS::OpenSection(const char* section) {
  if (section == nullptr || section[0] == 0 || std::strlen(section) >= sizeof section_ ||
      std::strpbrk(section, "[]\r\n") != nullptr)
    return kPerPrinterBadArgument;
  std::snprintf(section_, sizeof section_, "%s", section);
  return 0;
}

bool PerCIS::Lookup(const char16_t* name, char* buffer, std::uint32_t size, bool* absent) {
  *absent = false;
  char key[256];
  if (!IsValid() || !NarrowName(name, key, sizeof key)) return false;
  GetPrivateProfileString(section_, key, kAbsent, buffer, size, kStoreFile);
  if (std::strcmp(buffer, kAbsent) == 0) {
    *absent = true;
    return false;
  }
  return true;
}

std::int32_t PerCIS::Write(const char16_t* name, const char* text) {
  char key[256];
  if (!IsValid() || !NarrowName(name, key, sizeof key)) return kPerPrinterFailed;
  return WritePrivateProfileString(section_, key, text, kStoreFile) ? 0 : kPerPrinterFailed;
}

std::uint16_t PerCIS::RetrieveWord(const char16_t* name) {
  char text[64];
  bool absent = false;
  if (!Lookup(name, text, sizeof text, &absent)) return 0;
  return static_cast<std::uint16_t>(std::strtoul(text, nullptr, 0));
}

std::uint16_t PerCIS::RetrieveOrStoreWord(const char16_t* name, std::uint16_t* place) {
  if (place == nullptr) return 0;
  std::uint16_t value = RetrieveOrStoreWord(name, *place);
  *place = value;
  return value;
}

std::uint16_t PerCIS::RetrieveOrStoreWord(const char16_t* name, std::uint16_t defaultValue) {
  return static_cast<std::uint16_t>(RetrieveOrStoreDWord(name, defaultValue) & 0xFFFF);
}

std::uint32_t PerCIS::RetrieveOrStoreDWord(const char16_t* name, std::uint32_t defaultValue) {
  char text[64];
  bool absent = false;
  if (Lookup(name, text, sizeof text, &absent)) return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
  if (!absent) return 0;  // the store is not usable
  return StoreDWord(name, defaultValue) == 0 ? defaultValue : 0;
}

std::int32_t PerCIS::StoreWord(const char16_t* name, const std::uint16_t& value) { return StoreDWord(name, value); }

std::int32_t PerCIS::StoreDWord(const char16_t* name, std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  return Write(name, text);
}

std::int32_t PerCIS::StoreGenericBytes(const char16_t* name, const void* data, std::uint32_t length) {
  if (data == nullptr && length != 0) return kPerPrinterBadArgument;
  if (length > 16000) return kPerPrinterFailed;  // an INI line holds no more
  std::vector<char> hex(2 * length + 1, 0);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::uint32_t i = 0; i < length; ++i) std::snprintf(&hex[2 * i], 3, "%02X", bytes[i]);
  return Write(name, hex.data());
}

std::int32_t PerCIS::RetrieveStr(const char16_t* name, char16_t* buffer, std::uint32_t capacity) {
  if (buffer == nullptr || capacity == 0) return kPerPrinterFailed;
  std::vector<char> text(capacity + 1);
  bool absent = false;
  if (!Lookup(name, text.data(), static_cast<std::uint32_t>(text.size()), &absent)) {
    buffer[0] = 0;
    return absent ? kPerPrinterAbsent : kPerPrinterFailed;
  }
  text[capacity - 1] = 0;  // cut to the capacity, terminator included
  CSChar2iChar(buffer, text.data());
  return 0;
}

std::uint32_t PerCIS::RetrieveStrLen(const char16_t* name) {
  char text[4096];
  bool absent = false;
  if (!Lookup(name, text, sizeof text, &absent)) return 0;
  return static_cast<std::uint32_t>(std::strlen(text));
}

std::int32_t PerCIS::StoreStr(const char16_t* name, const char16_t* value) {
  if (value == nullptr) return kPerPrinterFailed;
  std::int32_t length = CSiStrlen(value);
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  CSiChar2Char(text.data(), value);
  // A line break would end the INI line and lose the rest.
  if (std::strpbrk(text.data(), "\r\n") != nullptr) return kPerPrinterFailed;
  return Write(name, text.data());
}

std::int32_t PerCIS::Delete(const char16_t* name) {
  char key[256];
  if (!IsValid() || !NarrowName(name, key, sizeof key)) return kPerPrinterFailed;
  return WritePrivateProfileString(section_, key, nullptr, kStoreFile) ? 0 : kPerPrinterFailed;
}

namespace {
void Report(std::int32_t* error, std::int32_t value) {
  if (error != nullptr) *error = value;
}
}  // namespace

PerMachine::PerMachine(std::int32_t* error) { Report(error, OpenSection("Common")); }
PerProduct::PerProduct(std::int32_t* error) { Report(error, OpenSection("QXL05")); }
PerTestAuto::PerTestAuto(std::int32_t* error) { Report(error, OpenSection("TestAutomation")); }
PerUserMachine::PerUserMachine(std::int32_t* error) { Report(error, OpenSection("User")); }
