// The per-printer settings object of one printer: its name, its ports (the
// first one current), the print-to-file target, and its printer data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/handles.h"
#include "printing/common/basekit_api.h"

class CISStringList;

// Well-known string indexes of GetStr.
enum CSPerPrinterString : std::uint16_t {
  kPPName = 0,
  kPPModelName = 1,       // printer data "Printer Model Name"
  kPPCapabilityFile = 2,  // printer data "QXCFileName"
  kPPPort = 4,            // the current port, "FILE" when printing to a file
  kPPPortList = 5,        // comma-separated
  kPPPrintToFile = 6,     // the print-to-file target
};

inline constexpr std::uint32_t kPPMaxName = 256;
inline constexpr std::uint32_t kPPMaxPortList = 128;

class BASEKIT_API CSPerPrinter {
 public:
  // Error 0; -741 when a string cannot be read; -740 when the name is empty or
  // longer than 256 characters or the port list has 128 or more; -745 when the
  // ports must come from the system and the printer cannot be opened. An empty
  // port list takes the printer's ports from the spooler.
  CSPerPrinter(std::int32_t* error, const char16_t* portList, const char16_t* printerName);
  CSPerPrinter(std::int32_t* error, HANDLE printer);
  CSPerPrinter(std::int32_t* error, const char16_t* portList, const char16_t* printerName, HANDLE printer);
  CSPerPrinter(const CSPerPrinter& other);
  CSPerPrinter& operator=(const CSPerPrinter&) = delete;
  virtual ~CSPerPrinter();

  static void* operator new(std::size_t size);
  static void operator delete(void* pointer);

  // 0; -741 unwritable buffer or invalid object; -743 unknown index; -744 cut.
  std::int32_t GetStr(std::uint16_t index, char16_t* buffer, std::uint32_t capacity);
  // Byte items kept in the printer data (every index but 9): 0, -741, -743, -742 absent, -744 cut.
  std::int32_t GetBytes(std::uint16_t index, void* buffer, std::uint32_t size, std::uint32_t* got = nullptr);
  std::int32_t SetBytes(std::uint16_t index, const void* buffer, std::uint32_t size);

  int FindFirstPort(char16_t* buffer);  // MAX_PATH units
  int FindNextPort(const char16_t* current, char16_t* buffer);
  int IsPrinterPooled();
  int IsNetworked();
  int IsPrintToFile();
  int IsPrintToFileTarget(const char16_t* name);
  std::uint16_t PortCount();
  // 0; -740 invalid, unreadable name, a print-to-file target set, or not in the list.
  std::int32_t SelectPooledPort(const char16_t* port);
  std::int32_t SetPrintToFile(const char16_t* fileName);

  // Reads the port list from the spooler: 0 or -745.
  std::int32_t m_InitPortName();
  // The consistency check: the object was set up and its strings still fit.
  bool m_IsInvariant() const;

 private:
  void Build(std::int32_t* error, const char16_t* portList, const char16_t* printerName, HANDLE printer);
  // Copies the port at `index` of the list (no trailing ":" cut); false past the end.
  bool PortAt(std::uint16_t index, char16_t* buffer, std::uint32_t capacity) const;
  std::int32_t ReadPrinterData(const char16_t* value, void* buffer, std::uint32_t size, std::uint32_t* got);

  char16_t name_[kPPMaxName + 1] = {};
  char16_t ports_[kPPMaxPortList] = {};
  char16_t port_[kPPMaxPortList] = {};
  char16_t printToFile_[260] = {};
  std::uint32_t mark_ = 0;  // kValidMark once built
};

extern "C" {
// Records "Printer Model Name" (the driver's name) and "QXCFileName" (from the
// store's section of that model) in the printer data when they are missing.
BASEKIT_API std::int32_t CSPerPrinterDevInstall(HANDLE printer, const char16_t* printerName);
}

// The friendly names (and in the same order the current ports) of every local
// and connected printer whose recorded model name equals `modelName`. 0, or
// -740 when the model name cannot be read or a list is not empty on entry.
BASEKIT_API std::int32_t CSGetAllFriendlyNames(const char16_t* modelName, const char16_t* driverFile,
                                               CISStringList* names);
BASEKIT_API std::int32_t CSGetAllFriendlyNamesAndPorts(const char16_t* modelName, const char16_t* driverFile,
                                                       CISStringList* names, CISStringList* ports);
