/*
 * Keeps a root's code page and locale values in one settings file and answers case mapping, lead
 * bytes, string walking and locale queries from them. Readers get a copy from Settings(), which
 * loads the file into a cache under a lock on first use. A setter takes such a copy, changes one
 * field and gives the whole to WriteSettings, which replaces the file and then the cache entry.
 * The string functions build on LeadByte, Upper and Lower, which are handed the code page instead
 * of looking it up.
 */
#include "platform/kernel/codepage.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/base/system_root.h"
#include "platform/kernel/error.h"
#include "platform/kernel/root_files.h"

namespace lumaro {
namespace {

// The defaults stand when the settings file, or a line of it, is missing.
struct LocaleSettings {
  UINT code_page = 1252;
  std::string language = "ENU";
  int country = 1;
  int measure = 1;  // 0 metric, 1 U.S.
  WORD system_language = 0x0409;  // 0: the system's user.exe has no version block
};

// The settings file "kernel/locale" holds "codepage=N", "language=XXX" and
// "country=N" lines. Each process reads it once per root.
std::mutex& SettingsLock() {
  // Never destroyed, so it stays usable while other statics are torn down at exit; the cache below
  // is kept the same way.
  static std::mutex* lock = new std::mutex;
  return *lock;
}
std::map<std::string, LocaleSettings>& SettingsCache() {
  static auto* cache = new std::map<std::string, LocaleSettings>;
  return *cache;
}

// Lines may come in any order, a later one overrides an earlier one, and unknown ones are passed
// over. A file that cannot be opened gives the defaults.
LocaleSettings ReadSettings(const std::string& root) {
  LocaleSettings s;
  std::ifstream in(RootFilePath(root, "kernel/locale"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("codepage=", 0) == 0) {
      // Text that is no number parses as 0, which the next check refuses, so the default stays.
      UINT cp = static_cast<UINT>(std::strtoul(line.c_str() + 9, nullptr, 10));
      if (cp == 1252 || cp == 932) s.code_page = cp;
    } else if (line.rfind("language=", 0) == 0 && line.size() > 9 && line.size() <= 9 + 8) {
      s.language = line.substr(9);
    } else if (line.rfind("country=", 0) == 0) {
      long code = std::strtol(line.c_str() + 8, nullptr, 10);
      if (code >= 0 && code <= 999) s.country = static_cast<int>(code);
    } else if (line.rfind("measure=", 0) == 0) {
      const std::string value = line.substr(8);
      // -1 is kept apart because GetLocaleInfo fails on it; other unknown text counts as 1.
      s.measure = value == "0" ? 0 : value == "-1" ? -1 : 1;
    } else if (line.rfind("systemlanguage=", 0) == 0) {
      // Base 16, as WriteSettings writes it: 0x0409 is stored as "409".
      s.system_language = static_cast<WORD>(std::strtoul(line.c_str() + 15, nullptr, 16));
    }
  }
  return s;
}

// Answers a copy, so callers may change it without the lock. The root is asked for on each call
// and is the cache's key, so roots do not mix. The file is read with the lock held, which keeps
// two threads from both loading it.
LocaleSettings Settings() {
  std::string root = SystemRootDirectory();
  std::lock_guard<std::mutex> guard(SettingsLock());
  auto& cache = SettingsCache();
  auto it = cache.find(root);
  if (it == cache.end()) it = cache.emplace(root, ReadSettings(root)).first;
  return it->second;
}

bool WriteSettings(const LocaleSettings& s) {
  std::string root = SystemRootDirectory();
  std::string path = RootFilePath(root, "kernel/locale");
  {
    // Written beside the real file and renamed over it, so a reader does not meet a half-written
    // one. The inner scope closes the stream before the rename.
    std::ofstream out(path + ".new", std::ios::trunc);
    out << "codepage=" << s.code_page << "\nlanguage=" << s.language << "\ncountry=" << s.country << "\nmeasure=" << s.measure
        << "\nsystemlanguage=" << std::hex << s.system_language << std::dec << "\n";
    if (!out) return false;
  }
  if (std::rename((path + ".new").c_str(), path.c_str()) != 0) return false;
  // The cache changes after the rename has succeeded; a failed write leaves the old settings in
  // force here.
  std::lock_guard<std::mutex> guard(SettingsLock());
  SettingsCache()[root] = s;
  return true;
}

// Under 932 the bytes between the two ranges, 0xA0 to 0xDF, are single characters. Under 1252 no
// byte is a lead byte.
bool LeadByte(UINT cp, unsigned char c) {
  return cp == 932 && ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC));
}

unsigned char Upper(UINT cp, unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (cp != 1252) return c;
  // In 1252 these letters lie 32 above their capitals: 0xE4 becomes 0xC4. 0xF7 is the division
  // sign and has no case.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  // The 1252 letters whose capitals are not 32 away. 0xDF has no single-byte capital and stays as
  // it is.
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

// The inverse of Upper, with 0xD7, the multiplication sign, left out for the same reason.
unsigned char Lower(UINT cp, unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (cp != 1252) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

template <class F>
void MapString(char* text, F map) {
  UINT cp = Settings().code_page;
  for (auto* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
    if (LeadByte(cp, *p)) {
      // A lead byte just before the terminator ends the walk; skipping two bytes here would run
      // past the end of the string.
      if (!p[1]) break;
      // A trail byte can look like a letter: 83 61 under 932 must not become 83 41.
      ++p;
      continue;
    }
    *p = map(cp, *p);
  }
}

LPSTR MapCharOrString(LPSTR text, unsigned char (*map)(UINT, unsigned char)) {
  auto value = reinterpret_cast<std::uintptr_t>(text);
  // Here the pointer is itself the character, and its low byte is mapped: 0x61 answers 0x41. Null
  // comes this way too and answers null, so it is not dereferenced.
  if (value < 0x10000) {
    auto c = static_cast<unsigned char>(value & 0xFF);
    return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(map(Settings().code_page, c)));
  }
  MapString(text, map);
  return text;
}

}  // namespace

int CompareNoCase(const char* a, const char* b) {
  // Names are mostly ASCII, whose case rules are alike under every code page
  // and which holds no lead byte: the root's code page is looked up only
  // once a byte above 0x7F is reached, and compared on from there.
  auto* x = reinterpret_cast<const unsigned char*>(a);
  auto* y = reinterpret_cast<const unsigned char*>(b);
  for (;; ++x, ++y) {
    // One test for both bytes. What came before was ASCII on both sides, so the comparison goes on
    // at a character's start, not inside a pair.
    if ((*x | *y) & 0x80)
      return NoCaseRules().Compare(reinterpret_cast<const char*>(x), reinterpret_cast<const char*>(y));
    unsigned char cx = *x >= 'a' && *x <= 'z' ? static_cast<unsigned char>(*x - 32) : *x;
    unsigned char cy = *y >= 'a' && *y <= 'z' ? static_cast<unsigned char>(*y - 32) : *y;
    // Order follows the upper-case bytes: "a" counts as 0x41 and sorts before "_", 0x5F.
    if (cx != cy) return cx < cy ? -1 : 1;
    if (!cx) return 0;
  }
}

// The code page is fixed here; a later SetRootCodePage does not reach an existing object.
NoCaseRules::NoCaseRules() : code_page_(Settings().code_page) {}

bool NoCaseRules::IsLeadByte(unsigned char byte) const { return LeadByte(code_page_, byte); }

std::string NoCaseRules::Key(const std::string& name) const {
  std::string key;
  key.reserve(name.size());
  bool trail = false;
  for (unsigned char c : name) {
    if (!c) break;
    key += static_cast<char>(trail ? c : Upper(code_page_, c));
    // A trail byte is not tested as a lead byte, even if its value is in the range. Under 932 the
    // bytes 61 83 61 give the key 41 83 61.
    trail = !trail && LeadByte(code_page_, c);
  }
  return key;
}

int NoCaseRules::Compare(const char* a, const char* b) const {
  UINT cp = code_page_;
  auto* x = reinterpret_cast<const unsigned char*>(a);
  auto* y = reinterpret_cast<const unsigned char*>(b);
  bool trail = false;  // the previous byte of both was a lead byte
  for (;; ++x, ++y) {
    unsigned char cx = trail ? *x : Upper(cp, *x);
    unsigned char cy = trail ? *y : Upper(cp, *y);
    if (cx != cy) return cx < cy ? -1 : 1;
    if (!cx) return 0;
    // Testing *x is enough: the mapped bytes are equal, and Upper leaves 932 lead bytes unchanged,
    // so *y is the same lead byte.
    trail = !trail && LeadByte(cp, *x);
  }
}

char UpperChar(char c) { return static_cast<char>(Upper(Settings().code_page, static_cast<unsigned char>(c))); }
char LowerChar(char c) { return static_cast<char>(Lower(Settings().code_page, static_cast<unsigned char>(c))); }

std::string UpperString(const std::string& text) {
  std::string out = text;
  // Mapping stops at the first zero byte; what follows it is answered as it was.
  MapString(out.data(), Upper);
  return out;
}

bool SetRootCodePage(UINT code_page) {
  // The same two pages ReadSettings accepts; another would be written but ignored when read back.
  if (code_page != 1252 && code_page != 932) return false;
  LocaleSettings s = Settings();
  s.code_page = code_page;
  return WriteSettings(s);
}

bool SetRootLanguage(const std::string& abbreviation) {
  // The limits of ReadSettings again; a line break would split the value into a second settings
  // line.
  if (abbreviation.empty() || abbreviation.size() > 8 || abbreviation.find('\n') != std::string::npos)
    return false;
  LocaleSettings s = Settings();
  s.language = abbreviation;
  return WriteSettings(s);
}

bool SetRootCountry(int code) {
  if (code < 0 || code > 999) return false;
  LocaleSettings s = Settings();
  s.country = code;
  return WriteSettings(s);
}

bool SetRootSystemLanguage(WORD language) {
  LocaleSettings s = Settings();
  s.system_language = language;
  return WriteSettings(s);
}

WORD RootSystemLanguage() { return Settings().system_language; }

bool SetRootMeasure(int measure) {
  if (measure < -1 || measure > 1) return false;
  LocaleSettings s = Settings();
  s.measure = measure;
  return WriteSettings(s);
}

}  // namespace lumaro

UINT GetACP() { return lumaro::Settings().code_page; }

BOOL IsDBCSLeadByte(BYTE byte) { return lumaro::LeadByte(lumaro::Settings().code_page, byte) ? TRUE : FALSE; }

LPSTR CharNextA(LPCSTR text) {
  if (text == nullptr || *text == '\0') return const_cast<LPSTR>(text);
  // The test for a zero second byte keeps a walk from stepping over the terminator.
  const bool pair = IsDBCSLeadByte(static_cast<BYTE>(text[0])) && text[1] != '\0';
  return const_cast<LPSTR>(text + (pair ? 2 : 1));
}

LPSTR CharPrevA(LPCSTR start, LPCSTR current) {
  if (start == nullptr || current == nullptr || current <= start) return const_cast<LPSTR>(start);
  // Walk from the start: only that knows which bytes are lead bytes.
  LPCSTR p = start;
  for (;;) {
    LPCSTR next = CharNextA(p);
    // For 41 83 41 42 under 932 and `current` at the last byte, the steps reach offsets 1 and 3,
    // so offset 1 is answered, the start of the pair. next == p means the terminator came before
    // `current`; without that test the loop would not end.
    if (next >= current || next == p) return const_cast<LPSTR>(p);
    p = next;
  }
}

LPSTR CharUpper(LPSTR text) { return lumaro::MapCharOrString(text, lumaro::Upper); }
LPSTR CharLower(LPSTR text) { return lumaro::MapCharOrString(text, lumaro::Lower); }

int lstrcmpi(LPCSTR a, LPCSTR b) { return lumaro::CompareNoCase(a ? a : "", b ? b : ""); }

int GetLocaleInfo(LCID, LCTYPE type, LPSTR buffer, int size) {
  if ((type != LOCALE_SABBREVLANGNAME && type != LOCALE_ICOUNTRY && type != LOCALE_IMEASURE) || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  lumaro::LocaleSettings settings = lumaro::Settings();
  if (type == LOCALE_IMEASURE && settings.measure < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);  // a test's unreadable setting
    return 0;
  }
  std::string value = type == LOCALE_ICOUNTRY   ? std::to_string(settings.country)
                      : type == LOCALE_IMEASURE ? std::to_string(settings.measure)
                                                : settings.language;
  // Counts the terminator, so "ENU" needs 4.
  int needed = static_cast<int>(value.size()) + 1;
  if (size == 0) return needed;
  if (!buffer || size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, value.c_str(), static_cast<std::size_t>(needed));
  return needed;
}

