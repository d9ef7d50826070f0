#include "fax/control/pcfaxcore/queue_load.h"

#include <set>
#include <string>

#include "fax/control/pcfaxcore/cas_section.h"
#include "fax/control/pcfaxcore/queue_files.h"
#include "fax/control/pcfaxcore/queue_index.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/windows.h"

namespace pcfaxcore {
namespace {

constexpr std::size_t kMostDirectory = 68;
constexpr WORD kFlagsFaxDirs = 0x3C00;

bool IsDirectory(const std::string& path) {
  DWORD a = GetFileAttributes(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates the directory with every missing parent.
bool MakeDirectories(const std::string& path) {
  if (IsDirectory(path)) return true;
  for (std::size_t at = path.find_first_of("\\/", 3); ; at = path.find_first_of("\\/", at + 1)) {
    std::string part = path.substr(0, at);
    if (!part.empty() && !IsDirectory(part) && !CreateDirectory(part.c_str(), nullptr)) return false;
    if (at == std::string::npos) break;
  }
  return IsDirectory(path);
}

// The queue directory in its short form; empty when it is unusable.
std::string PrepareQueueDirectory() {
  char value[260] = {};
  GetRegStringEx(kRegModelEnv, GetRegDefaultModelID(nullptr, 0), "FaxQueueDir", value, sizeof value, kFlagsFaxDirs);
  std::string dir = value;
  while (dir.size() > 3 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  // A short name is the name itself here, so the length is known before
  // anything is made.
  if (dir.empty() || dir.size() > kMostDirectory) return {};
  DWORD a = GetFileAttributes(dir.c_str());
  if (a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY)) return {};
  if (!MakeDirectories(dir)) return {};
  char short_form[260];
  DWORD n = GetShortPathName(dir.c_str(), short_form, sizeof short_form);
  if (n == 0 || n >= sizeof short_form || n > kMostDirectory) return {};
  return std::string(short_form, n);
}

void FreeIndex() {
  for (DWORD q = 0; q < 3; ++q) FreeQueue(q);
}

// Reads all three queue files first, so that a bad one leaves nothing built.
bool BuildIndex(WORD& largest) {
  QueueFileContents queues[3];
  largest = 0;
  for (DWORD q = 0; q < 3; ++q) {
    std::vector<std::uint8_t> bytes;
    ReadOutcome r = ReadWholeFile(QueueFilePath(q), bytes);
    if (r == ReadOutcome::kFailed) return false;
    if (r == ReadOutcome::kMissing) continue;
    auto entries = ParseQueueFile(bytes);
    if (!entries) return false;
    queues[q] = *entries;
  }
  for (DWORD q = 0; q < 3; ++q) {
    DWORD head = NewQueueHead();
    if (!head) {
      FreeIndex();
      return false;
    }
    SetQueueHead(q, head);
    for (const auto& e : queues[q].entries) {
      if (!AppendEntry(q, e)) {
        FreeIndex();
        return false;
      }
      if (e.handle > largest) largest = e.handle;
    }
    // The file's change counter carries on in the index.
    SetChangeCounter(q, queues[q].change);
  }
  return true;
}

}  // namespace

LONG LoadQueue() {
  if (LoadCount() == 0) {
    std::string dir = PrepareQueueDirectory();
    if (dir.empty()) return -7;
    StoredRecord<kExternalDataSize> block;
    block.SetU8(0, 1);  // major version
    block.SetU8(1, 0);  // minor version
    for (std::size_t i = 0; i < dir.size(); ++i) block.bytes[2 + i] = static_cast<std::uint8_t>(dir[i]);
    SetExternalData(block);
    FreeIndex();
    WORD largest = 0;
    if (!BuildIndex(largest)) return -7;
    SetNextHandle(largest == 0 || largest >= 32767 ? 1 : static_cast<WORD>(largest + 1));
    SendEvent none;
    SetCurrentEvent(none);
  } else if (!QueueLoaded(0) || !QueueLoaded(1) || !QueueLoaded(2)) {
    // A rebuild after a holder of the mutex died found a file it could not
    // take: the next load tries again.
    if (!RebuildIndex()) return -7;
  }
  SetLoadCount(LoadCount() + 1);
  return 0;
}

void UnloadQueue() {
  DWORD count = LoadCount();
  if (count == 0) return;
  SetLoadCount(count - 1);
  // The last unload frees the index; the next load builds it from the files.
  if (count == 1) FreeIndex();
}

bool RebuildIndex() {
  FreeIndex();
  WORD largest = 0;
  return BuildIndex(largest);
}

WORD TakeHandle() {
  std::set<WORD> used;
  for (DWORD q = 0; q < 3; ++q)
    if (auto entries = QueueEntries(q))
      for (const auto& e : *entries) used.insert(e.entry.handle);
  WORD h = NextHandle();
  if (h == 0 || h > 32767) h = 1;
  for (int tries = 0; tries < 32767 && used.count(h); ++tries) h = h == 32767 ? 1 : static_cast<WORD>(h + 1);
  SetNextHandle(h == 32767 ? 1 : static_cast<WORD>(h + 1));
  return h;
}

}  // namespace pcfaxcore
