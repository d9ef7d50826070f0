// The installed printers of one toolbox model, one of them current, and the
// current printer remembered across runs ("curprinter").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "printing/toolbox/carepanel/printer_entry.h"

namespace carepanel {

enum class EntryKey { kFriendlyName = 0, kPort = 1 };

inline constexpr std::uint32_t kSavedPrinterMax = 257;

class PrinterList {
 public:
  explicit PrinterList(std::uint32_t model);
  ~PrinterList();
  PrinterList(const PrinterList&) = delete;
  PrinterList& operator=(const PrinterList&) = delete;

  bool Valid() const { return valid_; }
  std::uint32_t Model() const { return model_; }
  const std::u16string& ModelName() const { return modelName_; }
  const std::u16string& ProductName() const { return productName_; }

  // Replaces the entries by the model's printers: the number added. A failing
  // spooler query sets `error` to -1 and leaves the list empty.
  std::int32_t Enumerate(std::int32_t* error);
  // 0, or 240 when the entry could not be appended or selected.
  std::int32_t Add(const std::u16string& friendlyName, const std::u16string& port);
  // Replaces the entry by a new one of the same printer, once its virtual
  // printer went ("VPDestrConstrEvent", at most 7000 ms): the new entry's
  // status server result, or 240 when the entry is not in the list.
  std::int32_t Recreate(const PrinterEntry* entry);
  // Makes every entry's status server: 0, the first failure (240), or 240
  // for an empty list.
  std::int32_t StartStatusServers();
  // How the last re-creation's wait ended: WAIT_OBJECT_0 when the event
  // came, WAIT_TIMEOUT after 7000 ms, WAIT_FAILED without an event.
  DWORD RecreateWaitAnswer() const { return recreateWait_; }
  // The window the status servers report to (1049).
  void SetMainWindow(HWND window) { main_ = window; }

  bool Select(const PrinterEntry* entry);
  bool SelectByNameAndPort(const std::u16string& friendlyName, const std::u16string& port);
  bool SelectByKey(EntryKey key, const std::u16string& text, bool exact);
  PrinterEntry* FindByKey(EntryKey key, const std::u16string& text, bool exact) const;
  // Selects the printer saved as "curprinter"; false when none is saved or found.
  bool SelectSavedPrinter();
  // Saves the current printer when its alert code is 0 and its port is no file port.
  bool SaveCurrentPrinter() const;

  std::uint32_t Count() const { return count_; }
  PrinterEntry* At(std::size_t index) const;
  PrinterEntry* First();
  PrinterEntry* Next();
  PrinterEntry* Current() const { return current_; }
  bool Enumerated() const { return enumerated_; }

 private:
  PrinterEntry* Append(const std::u16string& friendlyName, const std::u16string& port);
  void ReadProductName();
  bool Contains(const PrinterEntry* entry) const;

  std::uint32_t model_;
  bool valid_ = true;
  std::u16string modelName_;
  std::u16string productName_;
  std::uint32_t count_ = 0;
  bool enumerated_ = false;
  std::size_t iteration_ = 0;
  std::vector<std::unique_ptr<PrinterEntry>> entries_;
  PrinterEntry* current_ = nullptr;
  HWND main_;
  DWORD recreateWait_ = 0xFFFFFFFF;
};

// "name,port" split at the first comma; no comma: the whole text is the name.
void SplitSavedPrinter(const std::u16string& saved, std::u16string* friendlyName, std::u16string* port);

}  // namespace carepanel
