#include "fax/control/pcfaxcore/queue_index.h"

#include <cstring>

#include "fax/control/pcfaxcore/cas_section.h"
#include "platform/blockmem/blockmem.h"

namespace pcfaxcore {
namespace {

constexpr DWORD kHeadSize = 12;
constexpr DWORD kNodeSize = 26;
constexpr std::size_t kNext = 18;
constexpr std::size_t kPrevious = 22;
constexpr WORD kChangeWrap = 32766;
// No queue holds more nodes than the area has slots.
constexpr std::size_t kMostNodes = 4096;

struct Node {
  QueueEntry entry;
  DWORD next = 0;
  DWORD previous = 0;
};

template <class F>
bool WithBlock(DWORD block, DWORD size, F f) {
  if (!block) return false;
  DWORD area = IndexArea();
  auto* p = static_cast<std::uint8_t*>(memLockBlock(area, block));
  if (!p) return false;
  bool fits = lumaro::BlockSize(area, block) >= size;
  if (fits) f(p);
  memUnlockBlock(area, block);
  return fits;
}

std::optional<QueueHeadFields> ReadHead(DWORD head) {
  QueueHeadFields h;
  bool ok = WithBlock(head, kHeadSize, [&](std::uint8_t* p) {
    h.count = lumaro::LoadLE16(p);
    h.change = lumaro::LoadLE16(p + 2);
    h.first = lumaro::LoadLE32(p + 4);
    h.last = lumaro::LoadLE32(p + 8);
  });
  if (!ok) return std::nullopt;
  return h;
}

bool WriteHead(DWORD head, const QueueHeadFields& h) {
  return WithBlock(head, kHeadSize, [&](std::uint8_t* p) {
    lumaro::StoreLE16(p, h.count);
    lumaro::StoreLE16(p + 2, h.change);
    lumaro::StoreLE32(p + 4, h.first);
    lumaro::StoreLE32(p + 8, h.last);
  });
}

std::optional<Node> ReadNode(DWORD block) {
  Node n;
  bool ok = WithBlock(block, kNodeSize, [&](std::uint8_t* p) {
    n.entry = LoadQueueEntry(p);
    n.next = lumaro::LoadLE32(p + kNext);
    n.previous = lumaro::LoadLE32(p + kPrevious);
  });
  if (!ok) return std::nullopt;
  return n;
}

bool WriteNode(DWORD block, const Node& n) {
  return WithBlock(block, kNodeSize, [&](std::uint8_t* p) {
    StoreQueueEntry(n.entry, p);
    lumaro::StoreLE32(p + kNext, n.next);
    lumaro::StoreLE32(p + kPrevious, n.previous);
  });
}

bool SetLink(DWORD block, std::size_t at, DWORD value) {
  return WithBlock(block, kNodeSize, [&](std::uint8_t* p) { lumaro::StoreLE32(p + at, value); });
}

WORD NextChange(WORD change) { return change >= kChangeWrap ? 0 : static_cast<WORD>(change + 1); }

}  // namespace

bool QueueLoaded(DWORD queue) { return QueueHead(queue) != 0; }

std::optional<QueueHeadFields> ReadQueueHead(DWORD queue) { return ReadHead(QueueHead(queue)); }

std::optional<std::vector<IndexedEntry>> QueueEntries(DWORD queue) {
  auto head = ReadQueueHead(queue);
  if (!head) return std::nullopt;
  std::vector<IndexedEntry> out;
  DWORD previous = 0;
  for (DWORD at = head->first; at; ) {
    if (out.size() >= head->count || out.size() >= kMostNodes) return std::nullopt;
    auto node = ReadNode(at);
    if (!node || node->previous != previous) return std::nullopt;
    out.push_back({at, node->entry});
    previous = at;
    at = node->next;
  }
  if (out.size() != head->count || previous != head->last) return std::nullopt;
  return out;
}

std::optional<IndexedEntry> FindEntry(DWORD queue, WORD handle) {
  auto entries = QueueEntries(queue);
  if (!entries) return std::nullopt;
  for (const auto& e : *entries)
    if (e.entry.handle == handle) return e;
  return std::nullopt;
}

DWORD AppendEntry(DWORD queue, const QueueEntry& entry) {
  DWORD head_block = QueueHead(queue);
  auto head = ReadHead(head_block);
  if (!head) return 0;
  DWORD block = memAllocBlock(IndexArea(), kNodeSize);
  if (!block) return 0;
  if (!WriteNode(block, {entry, 0, head->last}) || (head->last && !SetLink(head->last, kNext, block))) {
    memFreeBlock(IndexArea(), block);
    return 0;
  }
  if (!head->first) head->first = block;
  head->last = block;
  head->count = static_cast<WORD>(head->count + 1);
  head->change = NextChange(head->change);
  WriteHead(head_block, *head);
  return block;
}

bool RemoveEntry(DWORD queue, DWORD block) {
  DWORD head_block = QueueHead(queue);
  auto head = ReadHead(head_block);
  auto node = ReadNode(block);
  if (!head || !node || head->count == 0) return false;
  if (node->previous) SetLink(node->previous, kNext, node->next);
  else head->first = node->next;
  if (node->next) SetLink(node->next, kPrevious, node->previous);
  else head->last = node->previous;
  head->count = static_cast<WORD>(head->count - 1);
  head->change = NextChange(head->change);
  WriteHead(head_block, *head);
  memFreeBlock(IndexArea(), block);
  return true;
}

bool UpdateEntry(DWORD queue, DWORD block, const QueueEntry& entry) {
  DWORD head_block = QueueHead(queue);
  auto head = ReadHead(head_block);
  auto node = ReadNode(block);
  if (!head || !node) return false;
  node->entry = entry;
  if (!WriteNode(block, *node)) return false;
  head->change = NextChange(head->change);
  return WriteHead(head_block, *head);
}

void SetChangeCounter(DWORD queue, WORD change) {
  auto head = ReadQueueHead(queue);
  if (!head) return;
  head->change = change;
  WriteHead(QueueHead(queue), *head);
}

DWORD NewQueueHead() {
  DWORD block = memAllocBlock(IndexArea(), kHeadSize);
  if (block && !WriteHead(block, {})) {
    memFreeBlock(IndexArea(), block);
    return 0;
  }
  return block;
}

void FreeQueue(DWORD queue) {
  DWORD head_block = QueueHead(queue);
  if (!head_block) return;
  // Frees what the links reach, at most as many nodes as the area can hold:
  // a list left half relinked by a holder that died may loop or end early.
  if (auto head = ReadHead(head_block)) {
    DWORD at = head->first;
    for (std::size_t n = 0; at && n < kMostNodes; ++n) {
      auto node = ReadNode(at);
      if (!node) break;
      memFreeBlock(IndexArea(), at);
      at = node->next;
    }
  }
  memFreeBlock(IndexArea(), head_block);
  SetQueueHead(queue, 0);
}

}  // namespace pcfaxcore
