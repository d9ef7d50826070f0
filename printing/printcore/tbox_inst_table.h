// The toolbox instance table: 20 slots in the shared section "QXLTboxInst05",
// so that a start of the toolbox for a model that already has one goes to it.
//
// Slot layout (404 bytes, little-endian): u32 model number (0: free), u32
// window, i32 pending start page (-1 none), u32 printer index, u32 pending job
// ID (0 none), 128 UTF-16 units of printer name, 64 UTF-16 units of port.
// Another process writes the slots, so a name or port without terminator is
// cut at its field's end, and the toolbox's look-ups skip models outside 1 to 38.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "printing/printcore/printcore_api.h"

inline constexpr int kTboxSlots = 20;
inline constexpr std::uint32_t kTboxSlotSize = 404;
inline constexpr std::uint32_t kTboxStartPageMessage = 1040;
inline constexpr const char16_t* kToolboxProgram = u"carepanel.exe";

class PRINTCORE_API TboxInstTable {
 public:
  // Opens the table and clears the slots whose window no longer exists.
  TboxInstTable();
  virtual ~TboxInstTable();
  TboxInstTable(const TboxInstTable&) = delete;
  TboxInstTable& operator=(const TboxInstTable&) = delete;

  bool IsValid() const { return view_ != nullptr; }
  // A running toolbox registers its window for its model: the slot, or -3 when full.
  std::int32_t Register(std::uint32_t model, HWND window, std::uint32_t printerIndex);
  std::int32_t Unregister(HWND window);
  // Keeps a job for the model's toolbox (a slot without window when it has none).
  std::int32_t Reserve(std::uint32_t model, std::uint32_t jobId);
  // 0 after posting 1040 (wParam the page) to the model's toolbox with the
  // printer name stored in its slot; -3 when a registered slot has no window.
  // Without a toolbox for the model one is started with "-s%d -n%d", or with
  // a printer name "-s%d -n%d -p\"%s\"" (the model too, so that the toolbox
  // never guesses it): 0, or -2803 when it cannot be started.
  std::int32_t ShowStartPage(std::uint32_t model, std::int32_t page, const char16_t* printerName);
  // 1 with the job waiting in the model's slot, which is cleared; 0 when none.
  std::int32_t TakePendingJob(std::uint32_t model, std::uint32_t* jobId);
  // The printer name and start page left in the model's slot (for the toolbox).
  bool PendingStart(std::uint32_t model, char16_t* printerName, std::uint32_t capacity, std::int32_t* page);

  // The window registered for the model (1 to 38), null when none.
  HWND WindowOf(std::uint32_t model) const;
  // Every registered window of a model 1 to 38.
  std::vector<HWND> Windows() const;
  // Stores the printer (name or port) a start page is for in the model's slot.
  bool StorePendingPrinter(std::uint32_t model, const std::u16string& printer);
  // A job to watch: its port, printer name and job number in the model's slot.
  bool StoreJobRequest(std::uint32_t model, const std::u16string& port, const std::u16string& printerName,
                       std::uint32_t jobId);
  // Takes the waiting job request (port, name and job are cleared): false when
  // the model has no slot or no port waits.
  bool TakeJobRequest(std::uint32_t model, std::u16string* port, std::u16string* printerName, std::uint32_t* jobId);

 private:
  std::uint8_t* Slot(int index) const { return view_ + 4 + index * kTboxSlotSize; }
  int Find(std::uint32_t model) const;
  std::u16string ReadText(int index, std::uint32_t at, std::uint32_t units) const;
  void WriteText(int index, std::uint32_t at, std::uint32_t units, const std::u16string& text);
  // The model's slot, or a free one taken for it; -3 when all are taken.
  int Claim(std::uint32_t model);

  std::uint8_t* view_ = nullptr;
  HANDLE mapping_ = nullptr;
};
