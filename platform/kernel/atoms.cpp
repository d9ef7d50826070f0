/*
 * Public calls answer integer atoms directly and hand text on to Add or Find, the LPCSTR forms
 * through Widen first. Both fold the text to a key and scan one table shared by the whole process,
 * where a string's position gives its number. DeleteAtom and GetAtomNameW go the other way, from
 * number to position. Every access to the entries happens under the table's lock.
 */
#include "platform/kernel/atoms.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/error.h"

namespace lumaro {
namespace {

constexpr ATOM kFirstStringAtom = 0xC000;
constexpr std::size_t kMaxAtomLength = 255;

struct AtomEntry {
  std::u16string text;  // as first added
  std::u16string key;   // folded for comparison
  unsigned count = 0;   // 0: a free slot
};

// An atom's number is its index, so slots are never erased or moved; a freed one stays in place
// until Add refills it.
struct AtomTable {
  std::mutex lock;
  std::vector<AtomEntry> entries;  // slot i is atom 0xC000 + i
};

AtomTable& Table() {
  static auto* table = new AtomTable;  // lives as long as the process
  return *table;
}

// Case folding of the letters of Latin-1 and the Latin, Greek and Cyrillic
// blocks' simple pairs; other characters compare as they are.
char16_t Fold(char16_t c) {
  // U+00F7 is the division sign, which stands among the small letters. U+00FF is left out because
  // its capital lies outside Latin-1.
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 0x20);
  // U+03C2, the final sigma, has no capital 0x20 below it, so it stays distinct from U+03C3.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

std::u16string KeyOf(const std::u16string& text) {
  std::u16string key = text;
  std::transform(key.begin(), key.end(), key.begin(), Fold);
  return key;
}

// "#123" names integer atom 123; answers 0 when the text is no such name.
ATOM IntegerAtomOf(const std::u16string& text) {
  if (text.size() < 2 || text[0] != u'#') return 0;
  unsigned value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return 0;
    value = value * 10 + (text[i] - u'0');
    // Checking after every digit keeps the value from overflowing, however long the text. "#49151"
    // gives 49151, while "#49152" reaches the limit and is treated as ordinary text.
    if (value >= kFirstStringAtom) return 0;
  }
  return static_cast<ATOM>(value);
}

bool IsIntegerPointer(const void* p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }

std::u16string Widen(LPCSTR text) {
  std::u16string out;
  for (; *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return out;
}

ATOM Add(const std::u16string& text) {
  if (ATOM n = IntegerAtomOf(text)) return n;
  if (text.empty() || text.size() > kMaxAtomLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  AtomTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  std::u16string key = KeyOf(text);
  // The table's size stands for "no free slot found". The scan goes on past a free slot, because
  // the same text may still lie further up and a second entry would split its count.
  std::size_t free_slot = t.entries.size();
  for (std::size_t i = 0; i < t.entries.size(); ++i) {
    AtomEntry& e = t.entries[i];
    if (e.count == 0) {
      free_slot = std::min(free_slot, i);
      continue;
    }
    if (e.key == key) {
      ++e.count;
      return static_cast<ATOM>(kFirstStringAtom + i);
    }
  }
  if (free_slot == t.entries.size()) {
    // 0x10000 - 0xC000 leaves 16384 slots; one more would need a number beyond 16 bits.
    if (t.entries.size() >= 0x10000 - kFirstStringAtom) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    t.entries.emplace_back();
  }
  t.entries[free_slot] = AtomEntry{text, key, 1};
  return static_cast<ATOM>(kFirstStringAtom + free_slot);
}

ATOM Find(const std::u16string& text) {
  if (ATOM n = IntegerAtomOf(text)) return n;
  AtomTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  std::u16string key = KeyOf(text);
  // Free slots have to be skipped, since their cleared keys would match an empty text.
  for (std::size_t i = 0; i < t.entries.size(); ++i)
    if (t.entries[i].count != 0 && t.entries[i].key == key) return static_cast<ATOM>(kFirstStringAtom + i);
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}

}  // namespace
}  // namespace lumaro

ATOM AddAtom(LPCSTR text) {
  if (!text) return 0;
  // Must come before the text is read, because such a pointer holds a number and not the address
  // of a string.
  if (lumaro::IsIntegerPointer(text)) return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(text));
  return lumaro::Add(lumaro::Widen(text));
}

ATOM AddAtomW(LPCWSTR text) {
  if (!text) return 0;
  if (lumaro::IsIntegerPointer(text)) return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(text));
  return lumaro::Add(text);
}

ATOM FindAtom(LPCSTR text) {
  if (!text) return 0;
  if (lumaro::IsIntegerPointer(text)) return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(text));
  return lumaro::Find(lumaro::Widen(text));
}

ATOM FindAtomW(LPCWSTR text) {
  if (!text) return 0;
  if (lumaro::IsIntegerPointer(text)) return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(text));
  return lumaro::Find(text);
}

ATOM DeleteAtom(ATOM atom) {
  using namespace lumaro;
  if (atom < kFirstStringAtom) return 0;
  AtomTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  std::size_t i = atom - kFirstStringAtom;
  if (i >= t.entries.size() || t.entries[i].count == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return atom;
  }
  // A cleared slot is open to Add again, so the same number can later name a different text.
  if (--t.entries[i].count == 0) t.entries[i] = AtomEntry{};
  return 0;
}

UINT GetAtomNameW(ATOM atom, LPWSTR buffer, int size) {
  using namespace lumaro;
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  std::u16string text;
  if (atom < kFirstStringAtom) {
    if (atom == 0) return 0;
    std::string digits = "#" + std::to_string(atom);
    text.assign(digits.begin(), digits.end());
  } else {
    AtomTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    std::size_t i = atom - kFirstStringAtom;
    if (i >= t.entries.size() || t.entries[i].count == 0) return 0;
    text = t.entries[i].text;
  }
  // One place is kept for the terminator: a text of 6 characters with size 4 gives 3 characters
  // and the answer 3.
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::copy_n(text.begin(), n, buffer);
  buffer[n] = 0;
  return static_cast<UINT>(n);
}
