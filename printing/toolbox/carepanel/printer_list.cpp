// The printer list of a toolbox model.
#include "printing/toolbox/carepanel/printer_list.h"

#include <algorithm>

#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_string_list.h"
#include "printing/common/cs_strings.h"
#include "printing/toolbox/carepanel/capability_access.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel {

namespace {

// Keeps the printers of one model as owned entries in a vector, with a raw pointer to the current
// one. Enumerate fills the vector from the spooler's names and ports, Add appends single printers,
// and the Select functions move the current pointer only to an entry the vector holds.
// SetMainWindow has to come before StartStatusServers and Recreate, because both pass that window
// on to the entries' servers. The current printer is stored as one "name,port" text in the product
// section and looked up again from its two halves.
constexpr std::int32_t kNothingFound = -742;
constexpr const char16_t* kSavedPrinterKey = u"curprinter";
constexpr const char* kDestrConstrEvent = "VPDestrConstrEvent";
constexpr DWORD kDestrConstrWaitMs = 7000;

bool SameText(const std::u16string& a, const std::u16string& b, bool exact) {
  return exact ? a == b : CSiStrcmpi(a.c_str(), b.c_str()) == 0;
}

}  // namespace

void SplitSavedPrinter(const std::u16string& saved, std::u16string* friendlyName, std::u16string* port) {
  // "Desk,LPT1:" has its comma at 4 and gives "Desk" and "LPT1:". Without a comma, substr(0, npos)
  // takes the whole text and the port becomes empty.
  std::size_t comma = saved.find(u',');
  *friendlyName = saved.substr(0, comma);
  *port = comma == std::u16string::npos ? std::u16string() : saved.substr(comma + 1);
}

PrinterList::PrinterList(std::uint32_t model) : model_(model) {
  modelName_ = LoadText(kModelNameBase + model, 129);
  valid_ = !modelName_.empty();
}

PrinterList::~PrinterList() {
  // Cleared first, because it points at one of the entries about to be destroyed.
  current_ = nullptr;
  while (!entries_.empty()) entries_.pop_back();  // last first
}

std::int32_t PrinterList::Enumerate(std::int32_t* error) {
  // Pointers taken earlier from At, FindByKey or Current dangle after this, since the entries are
  // destroyed together with their status servers.
  current_ = nullptr;
  while (!entries_.empty()) entries_.pop_back();
  count_ = 0;
  if (error != nullptr) *error = 0;
  CISStringList names, ports;
  std::int32_t r = CSGetAllFriendlyNamesAndPorts(modelName_.c_str(), nullptr, &names, &ports);
  // kNothingFound is not treated as a failure: the code goes on with whatever the two lists hold
  // and `error` stays 0.
  if (r != 0 && r != kNothingFound) {
    if (error != nullptr) *error = -1;
    return 0;
  }
  enumerated_ = true;
  // Names and ports are read in pairs at positions starting from 1, so the shorter list limits the
  // loop.
  std::uint8_t n = std::min(names.Count(), ports.Count());
  std::uint32_t skipped = 0;
  for (std::uint8_t i = 1; i <= n; ++i) {
    std::u16string port = ports.Find(i);
    // One entry per port: a pair whose port is already in the list is skipped. Five pairs with one
    // repeated port give a count of 5 - 1 = 4.
    if (FindByKey(EntryKey::kPort, port, false) != nullptr) {
      ++skipped;
      continue;
    }
    PrinterEntry* entry = Append(names.Find(i), port);
    if (entry != nullptr && current_ == nullptr) {
      current_ = entry;
      ReadProductName();
    }
  }
  count_ = n - skipped;
  return static_cast<std::int32_t>(count_);
}

std::int32_t PrinterList::Add(const std::u16string& friendlyName, const std::u16string& port) {
  enumerated_ = false;
  ++count_;
  PrinterEntry* entry = Append(friendlyName, port);
  if (entry == nullptr) return kEntryFailed;
  // The count was raised before the append, so 1 means this is the first printer. It becomes
  // current; later ones leave the selection alone.
  if (count_ == 1) {
    if (!Select(entry)) return kEntryFailed;
    ReadProductName();
  }
  return 0;
}

std::int32_t PrinterList::Recreate(const PrinterEntry* entry) {
  if (!Contains(entry)) return kEntryFailed;
  // Copies, not references: the strings belong to the entry that the erase below destroys.
  std::u16string name = entry->FriendlyName();
  std::u16string port = entry->Port();
  // The event has to exist before the entry is erased, or a signal given during the destruction
  // would be lost. It is auto-reset and starts unsignalled.
  HANDLE gone = CreateEvent(nullptr, FALSE, FALSE, kDestrConstrEvent);
  if (!gone) gone = OpenEvent(EVENT_MODIFY_STATE, FALSE, kDestrConstrEvent);
  if (current_ == entry) current_ = nullptr;
  // Deleting the entry deletes its status server and link; the link's last
  // reference deletes the virtual printer, which sets the event.
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == entry; });
  entries_.erase(it);
  recreateWait_ = WAIT_FAILED;
  if (gone) {
    // The answer is only recorded; the new entry is made after a timeout as well.
    recreateWait_ = WaitForSingleObject(gone, kDestrConstrWaitMs);
    CloseHandle(gone);
  }
  // The new entry goes to the end, so positions shift: re-creating the first of three moves the
  // others to 0 and 1 and puts the new one at 2. It becomes current even if the old one was not,
  // and the count stays as it was.
  PrinterEntry* fresh = Append(name, port);
  std::int32_t result = fresh->CreateStatusServer(main_);
  Select(fresh);
  ReadProductName();
  return result;
}

std::int32_t PrinterList::StartStatusServers() {
  if (entries_.empty()) return kEntryFailed;
  std::int32_t result = 0;
  // A failing server does not stop the loop; the remaining entries still get theirs.
  for (const auto& e : entries_) {
    std::int32_t r = e->CreateStatusServer(main_);
    if (r != 0 && result == 0) result = r;
  }
  return result;
}

PrinterEntry* PrinterList::Append(const std::u16string& friendlyName, const std::u16string& port) {
  // Entries are held by pointer, so their addresses survive growth of the vector. The current
  // pointer and the reference each status server keeps to its entry depend on that.
  entries_.push_back(std::make_unique<PrinterEntry>(friendlyName, modelName_, port, model_));
  return entries_.back().get();
}

void PrinterList::ReadProductName() {
  productName_.clear();
  if (current_ == nullptr) return;
  CapabilityAccess access(current_->FriendlyName(), current_->Port());
  productName_ = carepanel::ReadProductName(access);
}

bool PrinterList::Contains(const PrinterEntry* entry) const {
  // Only addresses are compared and `entry` is not dereferenced, so Recreate can ask before it
  // reads the names.
  return entry != nullptr &&
         std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == entry; });
}

bool PrinterList::Select(const PrinterEntry* entry) {
  if (!Contains(entry)) return false;
  // The pointer was just matched against the list's own non-const entries, so removing const is
  // well defined.
  current_ = const_cast<PrinterEntry*>(entry);
  return true;
}

bool PrinterList::SelectByNameAndPort(const std::u16string& friendlyName, const std::u16string& port) {
  for (const auto& e : entries_) {
    if (e->FriendlyName() == friendlyName && e->Port() == port) return Select(e.get());
  }
  return false;
}

PrinterEntry* PrinterList::FindByKey(EntryKey key, const std::u16string& text, bool exact) const {
  for (const auto& e : entries_) {
    const std::u16string& value = key == EntryKey::kFriendlyName ? e->FriendlyName() : e->Port();
    if (SameText(value, text, exact)) return e.get();
  }
  return nullptr;
}

bool PrinterList::SelectByKey(EntryKey key, const std::u16string& text, bool exact) {
  PrinterEntry* entry = FindByKey(key, text, exact);
  return entry != nullptr && Select(entry);
}

bool PrinterList::SelectSavedPrinter() {
  std::u16string saved;
  if (!RetrieveProductString(kSavedPrinterKey, &saved, kSavedPrinterMax) || saved.empty()) return false;
  std::u16string name, port;
  SplitSavedPrinter(saved, &name, &port);
  return SelectByNameAndPort(name, port);
}

bool PrinterList::SaveCurrentPrinter() const {
  if (current_ == nullptr || current_->Record().deviceState.alertCode != 0 || current_->FilePort()) return false;
  std::u16string value = current_->FriendlyName() + u"," + current_->Port();
  // Cut to the length SelectSavedPrinter asks for: a name of 250, the comma and a port of 10 make
  // 261, so the last 4 go.
  if (value.size() > kSavedPrinterMax) value.resize(kSavedPrinterMax);
  return StoreProductString(kSavedPrinterKey, value);
}

PrinterEntry* PrinterList::At(std::size_t index) const {
  return index < entries_.size() ? entries_[index].get() : nullptr;
}

PrinterEntry* PrinterList::First() {
  iteration_ = 0;
  return At(0);
}

PrinterEntry* PrinterList::Next() {
  // Advances before reading, so First has to reset the position beforehand. The position belongs
  // to the list, so two walks cannot be interleaved. Past the end the result is null.
  return At(++iteration_);
}

}  // namespace carepanel
