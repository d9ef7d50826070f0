/*
 * Keeps one printer's name, port list, current port and file target in fixed buffers, and asks the
 * spooler for ports and printer data. Apart from the copy constructor, construction runs through
 * Build, which checks the strings, fills the port list and sets the mark that m_IsInvariant tests;
 * a failed build leaves the mark 0. PortAt parses the comma-separated list for port enumeration
 * and selection. Printer data is reached through a handle opened for each call. The free functions
 * record a printer's model and capability file, or collect the printers of one model.
 */
#include "printing/common/cs_per_printer.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "printing/common/cs_memory.h"
#include "printing/common/cs_string_list.h"
#include "printing/common/cs_strings.h"
#include "printing/common/memory_probe.h"
#include "printing/common/per_cis.h"

namespace {

constexpr std::uint32_t kValidMark = 0x50505254;  // "PPRT"

// Length of a caller's string, or -1 when it cannot be read; counts stop at `limit`.
std::int32_t ReadableLength(const char16_t* text, std::int32_t limit) {
  if (text == nullptr) return -1;
  // One look at the mapping table tells how far the text may be read.
  std::uint32_t bytes = basekit_internal::ReadableBytesAt(text, static_cast<std::uint32_t>(limit + 1) * 2);
  // Only whole readable units count. With a limit of 256 up to 257 units are looked at: a
  // terminator at unit 5 gives 5, readable memory that ends first gives -1, and 257 units without
  // a terminator give 257, meaning too long.
  std::int32_t units = static_cast<std::int32_t>(bytes / 2);
  for (std::int32_t n = 0; n <= limit; ++n) {
    if (n >= units) return -1;
    if (text[n] == 0) return n;
  }
  return limit + 1;
}

// The spooler's name and ports of an open printer.
bool PrinterInfo(HANDLE printer, std::u16string* name, std::u16string* ports, DWORD* attributes) {
  // The first call only asks for the size, the second fills the buffer. The strings of
  // PRINTER_INFO_2W point into that buffer, so they are copied out before it is destroyed.
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed == 0) return false;
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return false;
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  if (name != nullptr) *name = info->pPrinterName != nullptr ? info->pPrinterName : u"";
  if (ports != nullptr) *ports = info->pPortName != nullptr ? info->pPortName : u"";
  if (attributes != nullptr) *attributes = info->Attributes;
  return true;
}

bool EqualsNoCase(const char16_t* a, const char16_t* b) { return CSiStrcmpi(a, b) == 0; }

// A port name without its trailing ":".
std::u16string Bare(const char16_t* port) {
  // SelectPooledPort strips both sides of its comparison this way, so "LPT1" finds the list entry
  // "LPT1:".
  std::u16string s = port;
  while (!s.empty() && s.back() == u':') s.pop_back();
  return s;
}

}  // namespace

void* CSPerPrinter::operator new(std::size_t size) { return ::operator new(size); }

void CSPerPrinter::operator delete(void* pointer) { ::operator delete(pointer); }

CSPerPrinter::CSPerPrinter(std::int32_t* error, const char16_t* portList, const char16_t* printerName) {
  Build(error, portList, printerName, nullptr);
}

// Turns the handle into a name first, because Build works from text. If the spooler does not
// answer, Build never runs, the mark stays 0 and m_IsInvariant is false. The handle is not closed
// here; it stays with the caller.
CSPerPrinter::CSPerPrinter(std::int32_t* error, HANDLE printer) {
  std::u16string name;
  if (printer == nullptr || !PrinterInfo(printer, &name, nullptr, nullptr)) {
    if (error != nullptr) *error = kPerPrinterCannotOpen;
    return;
  }
  Build(error, u"", name.c_str(), printer);
}

CSPerPrinter::CSPerPrinter(std::int32_t* error, const char16_t* portList, const char16_t* printerName,
                           HANDLE printer) {
  Build(error, portList, printerName, printer);
}

// The mark is copied too, so a copy of an object that failed to build is just as invalid. Later
// port or file choices on one object do not reach the other.
CSPerPrinter::CSPerPrinter(const CSPerPrinter& other) {
  std::memcpy(name_, other.name_, sizeof name_);
  std::memcpy(ports_, other.ports_, sizeof ports_);
  std::memcpy(port_, other.port_, sizeof port_);
  std::memcpy(printToFile_, other.printToFile_, sizeof printToFile_);
  mark_ = other.mark_;
}

CSPerPrinter::~CSPerPrinter() { mark_ = 0; }

void CSPerPrinter::Build(std::int32_t* error, const char16_t* portList, const char16_t* printerName, HANDLE printer) {
  std::int32_t result = 0;
  std::int32_t nameLength = ReadableLength(printerName, kPPMaxName);
  std::int32_t portsLength = ReadableLength(portList, kPPMaxPortList);
  // Unreadable strings are told apart from badly sized ones. A name of 256 units passes because
  // its buffer holds 257; a port list may have 127 at most, since its 128 units include the
  // terminator.
  if (nameLength < 0 || portsLength < 0) {
    result = kPerPrinterBadArgument;
  } else if (nameLength == 0 || nameLength > static_cast<std::int32_t>(kPPMaxName) ||
             portsLength >= static_cast<std::int32_t>(kPPMaxPortList)) {
    result = kPerPrinterFailed;
  } else {
    CSiStrcpy(name_, printerName);
    CSiStrcpy(ports_, portList);
    mark_ = kValidMark;
    if (portsLength == 0) {
      // An open handle is asked directly. Without one, m_InitPortName opens the printer by name_,
      // which is why the name must be copied before this point.
      if (printer != nullptr) {
        std::u16string ports;
        if (!PrinterInfo(printer, nullptr, &ports, nullptr) || ports.size() >= kPPMaxPortList)
          result = kPerPrinterCannotOpen;
        else
          CSiStrcpy(ports_, ports.c_str());
      } else {
        result = m_InitPortName();
      }
    }
    if (result == 0) {
      // The current port is the first of the list.
      if (!PortAt(0, port_, kPPMaxPortList)) port_[0] = 0;
    } else {
      // The strings copied so far stay in place; withdrawing the mark is what makes the object
      // invalid.
      mark_ = 0;
    }
  }
  if (error != nullptr) *error = result;
}

// Replaces ports_ only after the spooler's list has been read and found to fit, so a failure keeps
// the old list. It does not touch port_: Build picks the current port afterwards, and a later call
// leaves the earlier choice standing.
std::int32_t CSPerPrinter::m_InitPortName() {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name_, &printer, nullptr)) return kPerPrinterCannotOpen;
  std::u16string ports;
  bool ok = PrinterInfo(printer, nullptr, &ports, nullptr) && ports.size() < kPPMaxPortList;
  ClosePrinter(printer);
  if (!ok) return kPerPrinterCannotOpen;
  CSiStrcpy(ports_, ports.c_str());
  return 0;
}

bool CSPerPrinter::m_IsInvariant() const {
  return mark_ == kValidMark && name_[0] != 0 && CSiStrlen(name_) <= static_cast<std::int32_t>(kPPMaxName) &&
         CSiStrlen(ports_) < static_cast<std::int32_t>(kPPMaxPortList);
}

// Skips `index` commas, then copies up to the next comma without the spaces around the entry. For
// "LPT1:, LPT2:" index 1 gives "LPT2:", and index 2 returns false with the buffer untouched. An
// empty entry also returns false but writes a terminator. Longer entries are cut to capacity - 1
// units, so the capacity must be at least 1.
bool CSPerPrinter::PortAt(std::uint16_t index, char16_t* buffer, std::uint32_t capacity) const {
  const char16_t* p = ports_;
  for (std::uint16_t i = 0; i < index; ++i) {
    while (*p != 0 && *p != u',') ++p;
    if (*p == 0) return false;
    ++p;
  }
  while (*p == u' ') ++p;
  std::uint32_t n = 0;
  while (p[n] != 0 && p[n] != u',' && n + 1 < capacity) {
    buffer[n] = p[n];
    ++n;
  }
  while (n > 0 && buffer[n - 1] == u' ') --n;
  buffer[n] = 0;
  return n > 0;
}

// Counts commas rather than parsed entries. A comma at the very end adds nothing, so
// "LPT1:,LPT2:," counts as 2.
std::uint16_t CSPerPrinter::PortCount() {
  if (!m_IsInvariant() || ports_[0] == 0) return 0;
  std::uint16_t count = 1;
  for (const char16_t* p = ports_; *p != 0; ++p)
    if (*p == u',' && p[1] != 0) ++count;
  return count;
}

int CSPerPrinter::FindFirstPort(char16_t* buffer) {
  if (!m_IsInvariant() || buffer == nullptr) return FALSE;
  return PortAt(0, buffer, MAX_PATH) ? TRUE : FALSE;
}

// Finds the entry equal to `current`, ignoring case, and returns the one after it; FALSE means
// `current` is the last entry or not in the list. The comparison is finished before the buffer is
// written, so a caller may pass one array for both and step through the list.
int CSPerPrinter::FindNextPort(const char16_t* current, char16_t* buffer) {
  if (!m_IsInvariant() || current == nullptr || buffer == nullptr) return FALSE;
  char16_t port[kPPMaxPortList];
  for (std::uint16_t i = 0; PortAt(i, port, kPPMaxPortList); ++i) {
    if (EqualsNoCase(port, current)) return PortAt(static_cast<std::uint16_t>(i + 1), buffer, MAX_PATH) ? TRUE : FALSE;
  }
  return FALSE;
}

int CSPerPrinter::IsPrinterPooled() { return m_IsInvariant() && PortCount() > 1 ? TRUE : FALSE; }

// A leading double backslash on the printer name or on the current port decides. Other ports of a
// pool are not looked at, so SelectPooledPort can change the answer.
int CSPerPrinter::IsNetworked() {
  if (!m_IsInvariant()) return FALSE;
  return (name_[0] == u'\\' && name_[1] == u'\\') || (port_[0] == u'\\' && port_[1] == u'\\') ? TRUE : FALSE;
}

// Judges by the current port alone, with or without its colon; a target stored by SetPrintToFile
// plays no part.
int CSPerPrinter::IsPrintToFile() {
  if (!m_IsInvariant()) return FALSE;
  return EqualsNoCase(Bare(port_).c_str(), u"FILE") ? TRUE : FALSE;
}

int CSPerPrinter::IsPrintToFileTarget(const char16_t* name) {
  // The length check comes first because the tests below index into the text. They stop at a
  // terminator: "C:" alone is no path, as nothing follows the colon.
  if (!m_IsInvariant() || ReadableLength(name, 259) <= 0) return FALSE;
  // A file path: a drive letter and colon, or a UNC path, other than the current port.
  bool path = (name[1] == u':' && name[2] != 0) || (name[0] == u'\\' && name[1] == u'\\');
  return path && !EqualsNoCase(name, port_) ? TRUE : FALSE;
}

// Makes a list entry the current port, comparing without case or trailing colon but storing the
// list's own spelling. A stored file target blocks the choice. A printer with one port returns 0
// without comparing the name, and port_ stays as it was.
std::int32_t CSPerPrinter::SelectPooledPort(const char16_t* port) {
  if (!m_IsInvariant() || ReadableLength(port, kPPMaxPortList) < 0 || printToFile_[0] != 0) return kPerPrinterFailed;
  if (!IsPrinterPooled()) return 0;
  char16_t candidate[kPPMaxPortList];
  for (std::uint16_t i = 0; PortAt(i, candidate, kPPMaxPortList); ++i) {
    if (EqualsNoCase(Bare(candidate).c_str(), Bare(port).c_str())) {
      CSiStrcpy(port_, candidate);
      return 0;
    }
  }
  return kPerPrinterFailed;
}

std::int32_t CSPerPrinter::SetPrintToFile(const char16_t* fileName) {
  std::int32_t length = ReadableLength(fileName, 259);
  // ReadableLength answers 260 for anything longer than the limit, so 259 units plus the
  // terminator just fill printToFile_.
  if (length < 0 || length > 259) return kPerPrinterFailed;
  CSiStrcpy(printToFile_, fileName);
  return 0;
}

// Maps the spooler's answer to the class's codes: success 0, a buffer too small "cut", anything
// else "absent". `got` receives the size the spooler reports even when the data did not fit, but
// is not written when the printer cannot be opened.
std::int32_t CSPerPrinter::ReadPrinterData(const char16_t* value, void* buffer, std::uint32_t size,
                                           std::uint32_t* got) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name_, &printer, nullptr)) return kPerPrinterCannotOpen;
  DWORD needed = 0, type = 0;
  DWORD result = GetPrinterDataW(printer, value, &type, static_cast<LPBYTE>(buffer), size, &needed);
  ClosePrinter(printer);
  if (got != nullptr) *got = needed;
  if (result == ERROR_SUCCESS) return 0;
  if (result == ERROR_MORE_DATA) return kPerPrinterCut;
  return kPerPrinterAbsent;
}

// A failed argument or invariant check leaves the buffer untouched. An unknown index or a failed
// printer data read empties it instead, while a text too long for the caller's capacity still
// delivers its beginning.
std::int32_t CSPerPrinter::GetStr(std::uint16_t index, char16_t* buffer, std::uint32_t capacity) {
  if (buffer == nullptr || capacity == 0 || !CSIsValidWritePtr(buffer, capacity * sizeof(char16_t)) ||
      !m_IsInvariant())
    return kPerPrinterBadArgument;
  std::u16string text;
  switch (index) {
    case kPPName: text = name_; break;
    case kPPPort: text = IsPrintToFile() ? u"FILE" : port_; break;
    case kPPPortList: text = ports_; break;
    case kPPPrintToFile: text = printToFile_; break;
    case kPPModelName:
    case kPPCapabilityFile: {
      // Printer data strings are kept as 8-bit text.
      char narrow[520] = {};
      std::int32_t r = ReadPrinterData(index == kPPModelName ? u"Printer Model Name" : u"QXCFileName", narrow,
                                       sizeof narrow - 1, nullptr);
      if (r != 0) {
        buffer[0] = 0;
        return r == kPerPrinterCut ? kPerPrinterCut : r;
      }
      char16_t wide[520];
      CSChar2iChar(wide, narrow);
      text = wide;
      break;
    }
    default:
      buffer[0] = 0;
      return kPerPrinterNotSupported;
  }
  CSiStrncpy(buffer, text.c_str(), static_cast<std::int32_t>(capacity - 1));
  // One unit is kept for the terminator: with a capacity of 5, a text of four units fits and one
  // of five reports "cut".
  return text.size() > capacity - 1 ? kPerPrinterCut : 0;
}

// Each index has its own printer data value, such as "PerPrinterBytes3" for index 3. A null buffer
// with size 0 is allowed and asks for the size: stored data then reports "cut" and `got` holds the
// bytes needed.
std::int32_t CSPerPrinter::GetBytes(std::uint16_t index, void* buffer, std::uint32_t size, std::uint32_t* got) {
  if (!m_IsInvariant() || (buffer == nullptr && size != 0)) return kPerPrinterBadArgument;
  if (index == 9) return kPerPrinterNotSupported;
  char16_t value[32];
  CSiSprintf(value, u"PerPrinterBytes%u", static_cast<unsigned>(index));
  return ReadPrinterData(value, buffer, size, got);
}

std::int32_t CSPerPrinter::SetBytes(std::uint16_t index, const void* buffer, std::uint32_t size) {
  if (!m_IsInvariant() || (buffer == nullptr && size != 0)) return kPerPrinterBadArgument;
  if (index == 9) return kPerPrinterNotSupported;
  char16_t value[32];
  // The value name must match the one GetBytes builds, or stored items are not found again. Even
  // index 65535 gives only 20 characters, well within the 32 units.
  CSiSprintf(value, u"PerPrinterBytes%u", static_cast<unsigned>(index));
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name_, &printer, nullptr)) return kPerPrinterCannotOpen;
  DWORD result = SetPrinterDataW(printer, value, REG_BINARY, static_cast<const BYTE*>(buffer), size);
  ClosePrinter(printer);
  return result == ERROR_SUCCESS ? 0 : kPerPrinterFailed;
}

// Fills in missing values without replacing recorded ones. The model name goes first; if writing
// it fails, the capability file is not attempted. The caller's handle stays open.
extern "C" std::int32_t CSPerPrinterDevInstall(HANDLE printer, const char16_t* printerName) {
  if (printer == nullptr) return kPerPrinterBadArgument;
  (void)printerName;
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed > 0 ? needed : 1);
  if (needed == 0 || !GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return kPerPrinterCannotOpen;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  char driver[260] = {};
  // A driver name of 260 units or more is not converted; `driver` then stays empty and both steps
  // below are skipped.
  if (info->pDriverName != nullptr && CSiStrlen(info->pDriverName) < 260) CSiChar2Char(driver, info->pDriverName);
  DWORD type = 0;
  // A query without a buffer tells whether the value exists. Existing data gives a result other
  // than ERROR_FILE_NOT_FOUND, so it is kept.
  if (GetPrinterDataW(printer, u"Printer Model Name", &type, nullptr, 0, &needed) == ERROR_FILE_NOT_FOUND &&
      driver[0] != 0) {
    if (SetPrinterDataW(printer, u"Printer Model Name", REG_SZ, reinterpret_cast<const BYTE*>(driver),
                        static_cast<DWORD>(std::strlen(driver) + 1)) != ERROR_SUCCESS)
      return kPerPrinterFailed;
  }
  if (GetPrinterDataW(printer, u"QXCFileName", &type, nullptr, 0, &needed) == ERROR_FILE_NOT_FOUND && driver[0] != 0) {
    // The model's section of the store names its capability file.
    char file[260] = {};
    // The driver name serves as the section name. An empty file name is not written, and the
    // function still returns 0.
    GetPrivateProfileString(driver, "QXCFileName", "", file, sizeof file, kStoreFile);
    if (file[0] != 0 && SetPrinterDataW(printer, u"QXCFileName", REG_SZ, reinterpret_cast<const BYTE*>(file),
                                        static_cast<DWORD>(std::strlen(file) + 1)) != ERROR_SUCCESS)
      return kPerPrinterFailed;
  }
  return 0;
}

namespace {

// Builds a temporary CSPerPrinter for each printer the spooler lists and compares its recorded
// model name, case included. The lists must arrive empty so that entries at the same position
// belong together. When the spooler lists nothing or the enumeration fails, the lists stay empty
// and the result is 0.
std::int32_t CollectFriendlyNames(const char16_t* modelName, CISStringList* names, CISStringList* ports) {
  if (ReadableLength(modelName, 259) < 0 || names == nullptr || names->Count() != 0 ||
      (ports != nullptr && ports->Count() != 0))
    return kPerPrinterFailed;
  DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count);
  if (needed == 0) return 0;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count)) return 0;
  const auto* infos = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    std::int32_t error = 0;
    CSPerPrinter printer(&error, infos[i].pPortName, infos[i].pPrinterName);
    // A printer whose name or ports do not pass the constructor is left out and does not end the
    // search; the same holds below for one without a readable model name.
    if (error != 0) continue;
    char16_t model[260];
    if (printer.GetStr(kPPModelName, model, 260) != 0 || CSiStrcmp(model, modelName) != 0) continue;
    names->Add(infos[i].pPrinterName);
    if (ports != nullptr) {
      // One port is added for each name, which keeps the two lists in step. The object is new, so
      // its current port is the first of its list.
      char16_t port[kPPMaxPortList];
      printer.GetStr(kPPPort, port, kPPMaxPortList);
      ports->Add(port);
    }
  }
  return 0;
}

}  // namespace

std::int32_t CSGetAllFriendlyNames(const char16_t* modelName, const char16_t*, CISStringList* names) {
  return CollectFriendlyNames(modelName, names, nullptr);
}

std::int32_t CSGetAllFriendlyNamesAndPorts(const char16_t* modelName, const char16_t*, CISStringList* names,
                                           CISStringList* ports) {
  // The shared helper takes null as "no ports wanted", so a missing list must be refused here.
  if (ports == nullptr) return kPerPrinterFailed;
  return CollectFriendlyNames(modelName, names, ports);
}
