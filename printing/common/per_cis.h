// The cross-instance configuration store: named values in sections of the
// INI file "inkdrv.INI" in the Windows directory, so that a value is one value
// whichever route (these classes or the profile functions) reads it. Words and
// double words are kept as decimal text, strings as text, byte strings as hex.
#pragma once

#include <cstdint>

#include "printing/common/basekit_api.h"

class CSPerPrinter;

// Per-printer results.
enum PerPrinterErr : std::int32_t {
  kPerPrinterOk = 0,
  kPerPrinterFailed = -740,
  kPerPrinterBadArgument = -741,
  kPerPrinterAbsent = -742,
  kPerPrinterNotSupported = -743,
  kPerPrinterCut = -744,
  kPerPrinterCannotOpen = -745,
};

inline constexpr const char* kStoreFile = "inkdrv.INI";

class BASEKIT_API PerCIS {
 public:
  virtual ~PerCIS();
  PerCIS(const PerCIS&) = delete;
  PerCIS& operator=(const PerCIS&) = delete;

  bool IsValid() const { return section_[0] != 0; }
  const char* Section() const { return section_; }

  // The stored value, 0 when absent.
  std::uint16_t RetrieveWord(const char16_t* name);
  // The stored value; when absent the default is stored and returned. 0 when
  // the store is not usable.
  std::uint16_t RetrieveOrStoreWord(const char16_t* name, std::uint16_t* place);
  std::uint16_t RetrieveOrStoreWord(const char16_t* name, std::uint16_t defaultValue);
  std::uint32_t RetrieveOrStoreDWord(const char16_t* name, std::uint32_t defaultValue);
  // 0, or -740.
  std::int32_t StoreWord(const char16_t* name, const std::uint16_t& value);
  std::int32_t StoreDWord(const char16_t* name, std::uint32_t value);
  std::int32_t StoreGenericBytes(const char16_t* name, const void* data, std::uint32_t length);
  // 0; -742 absent; -740 any other failure. A longer string is cut to the capacity.
  std::int32_t RetrieveStr(const char16_t* name, char16_t* buffer, std::uint32_t capacity);
  // Characters of the stored string, 0 when absent.
  std::uint32_t RetrieveStrLen(const char16_t* name);
  std::int32_t StoreStr(const char16_t* name, const char16_t* value);
  std::int32_t Delete(const char16_t* name);

 protected:
  PerCIS() = default;
  // Opens the named section: 0, or -741 for a name that cannot be a section.
  std::int32_t OpenSection(const char* section);

 private:
  // The value as 8-bit text; false when absent or the store is not usable.
  bool Lookup(const char16_t* name, char* buffer, std::uint32_t size, bool* absent);
  std::int32_t Write(const char16_t* name, const char* text);

  char section_[300] = {};
};

// Machine-wide section "Common".
class BASEKIT_API PerMachine : public PerCIS {
 public:
  explicit PerMachine(std::int32_t* error);
};

// The product's section "QXL05".
class BASEKIT_API PerProduct : public PerCIS {
 public:
  explicit PerProduct(std::int32_t* error);
};

// Machine-wide section "TestAutomation".
class BASEKIT_API PerTestAuto : public PerCIS {
 public:
  explicit PerTestAuto(std::int32_t* error);
};

// The current user's section on this machine ("User").
class BASEKIT_API PerUserMachine : public PerCIS {
 public:
  explicit PerUserMachine(std::int32_t* error);
};

// The section of the printer's friendly name.
class BASEKIT_API PerFriendlyName : public PerCIS {
 public:
  PerFriendlyName(std::int32_t* error, CSPerPrinter* printer);
};

// The printer's section for the current user ("User:" and the friendly name).
class BASEKIT_API PerUserFriendlyName : public PerCIS {
 public:
  PerUserFriendlyName(std::int32_t* error, CSPerPrinter* printer);
};

// The section of the printer's current port.
class BASEKIT_API PerPort : public PerCIS {
 public:
  PerPort(std::int32_t* error, CSPerPrinter* printer);
};

// The section of the printer's model (its recorded model name).
class BASEKIT_API PerModelNumber : public PerCIS {
 public:
  PerModelNumber(std::int32_t* error, CSPerPrinter* printer);
};
