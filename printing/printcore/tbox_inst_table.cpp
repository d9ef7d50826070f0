#include "printing/printcore/tbox_inst_table.h"

#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/windows.h"
#include "printing/common/basekit_api.h"
#include "printing/common/cs_mutex.h"
#include "printing/common/cs_process.h"
#include "printing/common/cs_strings.h"

namespace {

constexpr std::uint32_t kSectionSize = 4 + kTboxSlots * kTboxSlotSize;
constexpr std::uint32_t kModel = 0, kWindow = 4, kPage = 8, kPrinter = 12, kJob = 16, kName = 20;
constexpr std::uint32_t kPort = 276;
constexpr std::uint32_t kNameUnits = 128, kPortUnits = 64;
constexpr std::uint32_t kFirstModel = 1, kLastModel = 38;

bool ToolboxModel(std::uint32_t model) { return model >= kFirstModel && model <= kLastModel; }

// Every change of the table is made under this lock.
class TableLock {
 public:
  TableLock() : mutex_("QXLTboxInst05") { mutex_.Aquire(); }
  ~TableLock() { mutex_.Release(); }

 private:
  CSMutex mutex_;
};

std::uint32_t Get(const std::uint8_t* slot, std::uint32_t at) { return lumaro::LoadLE32(slot + at); }
void Put(std::uint8_t* slot, std::uint32_t at, std::uint32_t v) { lumaro::StoreLE32(slot + at, v); }

void Clear(std::uint8_t* slot) {
  std::memset(slot, 0, kTboxSlotSize);
  Put(slot, kPage, static_cast<std::uint32_t>(-1));
}

}  // namespace

TboxInstTable::TboxInstTable() {
  mapping_ = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSectionSize, "QXLTboxInst05");
  if (mapping_ == nullptr) return;
  view_ = static_cast<std::uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, kSectionSize));
  if (view_ == nullptr) return;
  TableLock lock;
  for (int i = 0; i < kTboxSlots; ++i) {
    std::uint8_t* slot = Slot(i);
    std::uint32_t window = Get(slot, kWindow);
    if (window != 0 && !IsWindow(HWND::FromValue(window))) Clear(slot);
  }
}

TboxInstTable::~TboxInstTable() {
  if (view_ != nullptr) UnmapViewOfFile(view_);
  if (mapping_ != nullptr) CloseHandle(mapping_);
}

int TboxInstTable::Find(std::uint32_t model) const {
  for (int i = 0; i < kTboxSlots; ++i)
    if (Get(Slot(i), kModel) == model) return i;
  return -1;
}

int TboxInstTable::Claim(std::uint32_t model) {
  int i = Find(model);
  if (i < 0) i = Find(0);
  if (i < 0) return -3;
  std::uint8_t* slot = Slot(i);
  if (Get(slot, kModel) == 0) Clear(slot);
  Put(slot, kModel, model);
  return i;
}

std::int32_t TboxInstTable::Register(std::uint32_t model, HWND window, std::uint32_t printerIndex) {
  if (view_ == nullptr || model == 0) return -3;
  TableLock lock;
  int i = Claim(model);
  if (i < 0) return i;
  Put(Slot(i), kWindow, window != nullptr ? window.Value() : 0);
  Put(Slot(i), kPrinter, printerIndex);
  return i;
}

std::int32_t TboxInstTable::Unregister(HWND window) {
  if (view_ == nullptr || window == nullptr) return -3;
  TableLock lock;
  for (int i = 0; i < kTboxSlots; ++i)
    if (Get(Slot(i), kWindow) == window.Value()) Clear(Slot(i));
  return 0;
}

std::int32_t TboxInstTable::Reserve(std::uint32_t model, std::uint32_t jobId) {
  if (view_ == nullptr || model == 0) return -3;
  TableLock lock;
  int i = Claim(model);
  if (i < 0) return i;
  Put(Slot(i), kJob, jobId);
  return 0;
}

std::int32_t TboxInstTable::ShowStartPage(std::uint32_t model, std::int32_t page, const char16_t* printerName) {
  if (view_ == nullptr) return -3;
  TableLock lock;
  int i = Find(model);
  if (i < 0) {
    // No toolbox runs for the model: start one on the page (and printer).
    char16_t command[400];
    const int number = static_cast<int>(model);
    if (printerName != nullptr && printerName[0] != 0 && CSiStrlen(printerName) < 300)
      CSiSprintf(command, u"%s -s%d -n%d -p\"%s\"", kToolboxProgram, page, number, printerName);
    else
      CSiSprintf(command, u"%s -s%d -n%d", kToolboxProgram, page, number);
    return CSCreateProcess(command, 1, 0);
  }
  std::uint8_t* slot = Slot(i);
  std::uint32_t window = Get(slot, kWindow);
  if (window == 0) return -3;
  // The toolbox reads the printer name from its slot when the message comes.
  WriteText(i, kName, kNameUnits, printerName != nullptr ? std::u16string(printerName) : std::u16string());
  Put(slot, kPage, static_cast<std::uint32_t>(page));
  return PostMessage(HWND::FromValue(window), kTboxStartPageMessage, static_cast<WPARAM>(page), 0) ? 0 : -3;
}

std::int32_t TboxInstTable::TakePendingJob(std::uint32_t model, std::uint32_t* jobId) {
  if (jobId != nullptr) *jobId = 0;
  if (view_ == nullptr) return 0;
  TableLock lock;
  int i = Find(model);
  if (i < 0 || Get(Slot(i), kJob) == 0) return 0;
  if (jobId != nullptr) *jobId = Get(Slot(i), kJob);
  Put(Slot(i), kJob, 0);
  return 1;
}

bool TboxInstTable::PendingStart(std::uint32_t model, char16_t* printerName, std::uint32_t capacity,
                                 std::int32_t* page) {
  if (view_ == nullptr || printerName == nullptr || capacity == 0) return false;
  TableLock lock;
  int i = Find(model);
  if (i < 0) return false;
  std::uint32_t n = 0;
  for (; n + 1 < capacity && n < kNameUnits; ++n) {
    printerName[n] = lumaro::LoadLE16(Slot(i) + kName + 2 * n);
    if (printerName[n] == 0) break;
  }
  printerName[n < capacity ? n : capacity - 1] = 0;
  if (page != nullptr) *page = static_cast<std::int32_t>(Get(Slot(i), kPage));
  return true;
}

std::u16string TboxInstTable::ReadText(int index, std::uint32_t at, std::uint32_t units) const {
  std::u16string text;
  for (std::uint32_t u = 0; u < units; ++u) {
    char16_t c = lumaro::LoadLE16(Slot(index) + at + 2 * u);
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

void TboxInstTable::WriteText(int index, std::uint32_t at, std::uint32_t units, const std::u16string& text) {
  for (std::uint32_t u = 0; u < units; ++u)
    lumaro::StoreLE16(Slot(index) + at + 2 * u, u + 1 < units && u < text.size() ? text[u] : 0);
}

HWND TboxInstTable::WindowOf(std::uint32_t model) const {
  if (view_ == nullptr || !ToolboxModel(model)) return HWND();
  TableLock lock;
  int i = Find(model);
  return i < 0 ? HWND() : HWND::FromValue(Get(Slot(i), kWindow));
}

std::vector<HWND> TboxInstTable::Windows() const {
  std::vector<HWND> windows;
  if (view_ == nullptr) return windows;
  TableLock lock;
  for (int i = 0; i < kTboxSlots; ++i) {
    std::uint32_t window = Get(Slot(i), kWindow);
    if (window != 0 && ToolboxModel(Get(Slot(i), kModel))) windows.push_back(HWND::FromValue(window));
  }
  return windows;
}

bool TboxInstTable::StorePendingPrinter(std::uint32_t model, const std::u16string& printer) {
  if (view_ == nullptr || !ToolboxModel(model)) return false;
  TableLock lock;
  int i = Find(model);
  if (i < 0) return false;
  WriteText(i, kName, kNameUnits, printer);
  return true;
}

bool TboxInstTable::StoreJobRequest(std::uint32_t model, const std::u16string& port,
                                    const std::u16string& printerName, std::uint32_t jobId) {
  if (view_ == nullptr || !ToolboxModel(model)) return false;
  TableLock lock;
  int i = Claim(model);
  if (i < 0) return false;
  WriteText(i, kPort, kPortUnits, port);
  WriteText(i, kName, kNameUnits, printerName);
  Put(Slot(i), kJob, jobId);
  return true;
}

bool TboxInstTable::TakeJobRequest(std::uint32_t model, std::u16string* port, std::u16string* printerName,
                                   std::uint32_t* jobId) {
  if (view_ == nullptr || !ToolboxModel(model)) return false;
  TableLock lock;
  int i = Find(model);
  if (i < 0) return false;
  std::u16string waitingPort = ReadText(i, kPort, kPortUnits);
  if (waitingPort.empty()) return false;
  if (port != nullptr) *port = waitingPort;
  if (printerName != nullptr) *printerName = ReadText(i, kName, kNameUnits);
  if (jobId != nullptr) *jobId = Get(Slot(i), kJob);
  WriteText(i, kPort, kPortUnits, u"");
  WriteText(i, kName, kNameUnits, u"");
  Put(Slot(i), kJob, 0);
  return true;
}
