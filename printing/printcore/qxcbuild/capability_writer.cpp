/*
 * Turns a text description of a printer into the bytes of a capability file. The text is first
 * split into sections of keys and values that remember their line numbers; the sections then fill
 * zeroed records at fixed offsets or add elements to list records. Escapes and alerts are gathered
 * apart and become records once all sections are read, and then the header, the directory and the
 * record data are written in turn. Errors travel as exceptions from any depth to the one public
 * function, which returns them as text without any bytes.
 */
#include "printing/printcore/qxcbuild/capability_writer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/base/byte_order.h"
#include "printing/printcore/capability_file_format.h"

namespace qxc {
namespace {

struct Failure : std::runtime_error {
  Failure(int line, const std::string& what) : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// The line stays with the text because values are checked only after the whole description is
// parsed.
struct Value {
  std::string text;
  int line;
};

// One bracketed header with the pairs below it. Number 0 is valid, so hasNumber is what tells it
// from a header without a number.
struct Section {
  std::string kind;
  bool hasNumber = false;
  long number = 0;
  int line = 0;
  std::map<std::string, Value> keys;

  const Value* Find(const std::string& key) const {
    auto it = keys.find(key);
    return it != keys.end() ? &it->second : nullptr;
  }
};

// The carriage return is in the set so that CR LF lines, which are split at the LF, parse like the
// others.
std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Cuts a comment that is not inside quotes.
std::string StripComment(const std::string& s) {
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Inside quotes the character after a backslash is skipped, so an escaped quote does not end
    // the string and a # behind it is kept.
    if (s[i] == '\\' && quoted) {
      ++i;
    } else if (s[i] == '"') {
      quoted = !quoted;
    } else if (s[i] == '#' && !quoted) {
      return s.substr(0, i);
    }
  }
  return s;
}

long ParseNumber(const std::string& text, int line, long low, long high) {
  std::string t = Trim(text);
  if (t.empty()) throw Failure(line, "a number is missing");
  char* end = nullptr;
  // Base 0 lets the text choose the notation: 16, 0x10 and 020 all give 16. The end pointer must
  // reach the end of the text, so 12a is refused rather than read as 12.
  long v = std::strtol(t.c_str(), &end, 0);
  if (end == t.c_str() || *end != 0) throw Failure(line, "'" + t + "' is not a number");
  if (v < low || v > high) throw Failure(line, "'" + t + "' is out of range");
  return v;
}

std::vector<long> ParseNumbers(const Value& value, std::size_t count, long low, long high) {
  std::istringstream in(value.text);
  std::vector<long> out;
  std::string word;
  while (in >> word) out.push_back(ParseNumber(word, value.line, low, high));
  // A short list fails here instead of leaving the last fields at zero.
  if (out.size() != count) throw Failure(value.line, "expected " + std::to_string(count) + " numbers");
  return out;
}

std::vector<std::uint8_t> ParseBytes(const Value& value) {
  const std::string t = Trim(value.text);
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') throw Failure(value.line, "a quoted byte string is expected");
  std::vector<std::uint8_t> out;
  for (std::size_t i = 1; i + 1 < t.size(); ++i) {
    char c = t[i];
    if (c != '\\') {
      out.push_back(static_cast<std::uint8_t>(c));
      continue;
    }
    // The last character is the closing quote, which an escape may not use up: with a backslash
    // right before it the index lands on that quote and the value is refused.
    if (++i + 1 > t.size() - 1) throw Failure(value.line, "an escape is cut short");
    c = t[i];
    if (c >= '0' && c <= '7') {
      // Takes up to three octal digits, the one just read included: \033 gives 27, and \0331 gives
      // 27 followed by the character 1.
      int v = 0, n = 0;
      while (n < 3 && i + 1 < t.size() && t[i] >= '0' && t[i] <= '7') v = v * 8 + (t[i++] - '0'), ++n;
      // The digit loop stops one past the last digit; the step back makes up for the increment of
      // the outer loop.
      --i;
      out.push_back(static_cast<std::uint8_t>(v));
    } else if (c == 'x') {
      int v = 0, n = 0;
      // Looks one character ahead, so the index ends on the last digit used and needs no step
      // back. At most two digits count: \x1B5 gives 27 and then the character 5.
      while (n < 2 && i + 1 < t.size() - 1 && std::isxdigit(static_cast<unsigned char>(t[i + 1]))) {
        v = v * 16 + std::stoi(std::string(1, t[++i]), nullptr, 16);
        ++n;
      }
      if (n == 0) throw Failure(value.line, "\\x needs hex digits");
      out.push_back(static_cast<std::uint8_t>(v));
    } else {
      static const std::map<char, char> kSimple = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'e', 27},
                                                   {'\\', '\\'}, {'"', '"'}};
      auto it = kSimple.find(c);
      if (it == kSimple.end()) throw Failure(value.line, std::string("unknown escape \\") + c);
      out.push_back(static_cast<std::uint8_t>(it->second));
    }
  }
  return out;
}

std::vector<std::uint8_t> ParseHex(const Value& value) {
  std::istringstream in(value.text);
  std::vector<std::uint8_t> out;
  std::string word;
  while (in >> word) {
    // Each word is cut into pairs by itself, so a byte cannot be split by a space: "0A1B 2C" is
    // three bytes, while "0A1 B2C" fails at the single 1.
    for (std::size_t i = 0; i < word.size(); i += 2) {
      std::string pair = word.substr(i, 2);
      if (pair.size() != 2 || !std::isxdigit(static_cast<unsigned char>(pair[0])) ||
          !std::isxdigit(static_cast<unsigned char>(pair[1])))
        throw Failure(value.line, "'" + word + "' is not hex bytes");
      out.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
    }
  }
  return out;
}

// Blank and comment lines are counted too, so that the numbers in errors match the text. The kind
// is lowered but keys stay as written: [Paper] is accepted, a key "Flags" is not the key "flags".
std::vector<Section> Parse(const std::string& description) {
  std::vector<Section> sections;
  std::istringstream in(description);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    std::string text = Trim(StripComment(raw));
    if (text.empty()) continue;
    if (text.front() == '[') {
      // This also refuses a lone '[', so the length less 2 below cannot wrap round.
      if (text.back() != ']') throw Failure(line, "a section header must end with ']'");
      std::istringstream header(text.substr(1, text.size() - 2));
      Section s;
      s.line = line;
      header >> s.kind;
      std::string number;
      if (header >> number) {
        s.hasNumber = true;
        s.number = ParseNumber(number, line, 0, 0xFFFF);
      }
      std::transform(s.kind.begin(), s.kind.end(), s.kind.begin(), ::tolower);
      sections.push_back(s);
      continue;
    }
    // The split is at the first '=', so a value may contain more of them.
    std::size_t eq = text.find('=');
    if (eq == std::string::npos) throw Failure(line, "expected 'key = value'");
    if (sections.empty()) throw Failure(line, "a value outside any section");
    std::string key = Trim(text.substr(0, eq));
    if (!sections.back().keys.emplace(key, Value{Trim(text.substr(eq + 1)), line}).second)
      throw Failure(line, "'" + key + "' given twice");
  }
  return sections;
}

// Fills a record from a section, refusing keys the kind does not know.
class Filler {
 public:
  // Keeps references to the section and the record, so both must outlive it. The methods below do
  // not compare their offsets with the record's size; the caller has to pass a record long enough
  // for them.
  Filler(const Section& s, std::vector<std::uint8_t>& record) : s_(s), r_(record) {
    for (auto& [key, value] : s.keys) unused_[key] = value.line;
  }
  // Runs at the end of the scope, when the caller has taken the keys it knows. A destructor is
  // noexcept by default, so without noexcept(false) the throw would end the program; so would a
  // second exception during unwinding, hence the test for one in flight. Of several unknown keys
  // the first in sorted order is named.
  ~Filler() noexcept(false) {
    if (!unused_.empty() && std::uncaught_exceptions() == 0)
      throw Failure(unused_.begin()->second, "unknown key '" + unused_.begin()->first + "' in [" + s_.kind + "]");
  }
  // Asking for a key is what makes it known, whether or not it is present. On null the methods
  // below leave the record's bytes as they were, so defaults can be stored beforehand.
  const Value* Take(const std::string& key) {
    unused_.erase(key);
    return s_.Find(key);
  }
  void U16(const std::string& key, std::uint32_t at, long low = 0, long high = 0xFFFF) {
    if (const Value* v = Take(key)) lumaro::StoreLE16(&r_[at], static_cast<std::uint16_t>(ParseNumber(v->text, v->line, low, high)));
  }
  void U32(const std::string& key, std::uint32_t at) {
    if (const Value* v = Take(key)) lumaro::StoreLE32(&r_[at], static_cast<std::uint32_t>(ParseNumber(v->text, v->line, -0x80000000L, 0xFFFFFFFFL)));
  }
  void U8(const std::string& key, std::uint32_t at) {
    if (const Value* v = Take(key)) r_[at] = static_cast<std::uint8_t>(ParseNumber(v->text, v->line, 0, 0xFF));
  }
  // The default range admits signed and unsigned words alike: -1 and 65535 both store FF FF.
  void Words(const std::string& key, std::uint32_t at, std::size_t count, long low = -32768, long high = 0xFFFF) {
    if (const Value* v = Take(key)) {
      auto numbers = ParseNumbers(*v, count, low, high);
      for (std::size_t i = 0; i < count; ++i) lumaro::StoreLE16(&r_[at + 2 * i], static_cast<std::uint16_t>(numbers[i]));
    }
  }
  // The text may fill the field to its last byte: 40 characters fit a capacity of 40, with no zero
  // behind them.
  void Narrow(const std::string& key, std::uint32_t at, std::uint32_t capacity) {
    if (const Value* v = Take(key)) {
      if (v->text.size() > capacity) throw Failure(v->line, "'" + key + "' is longer than " + std::to_string(capacity));
      std::copy(v->text.begin(), v->text.end(), r_.begin() + at);
    }
  }
  // Counts in 16-bit units and keeps one free for the closing zero, so 40 units take at most 39
  // characters. Each byte becomes one unit, widened unsigned: E9 gives 00E9, not FFE9.
  void Wide(const std::string& key, std::uint32_t at, std::uint32_t units) {
    if (const Value* v = Take(key)) {
      if (v->text.size() >= units) throw Failure(v->line, "'" + key + "' needs fewer than " + std::to_string(units) + " characters");
      for (std::size_t i = 0; i < v->text.size(); ++i)
        lumaro::StoreLE16(&r_[at + 2 * i], static_cast<unsigned char>(v->text[i]));
    }
  }
  void Dye(const std::string& key, std::uint32_t at, std::uint32_t bitsAt) {
    if (const Value* v = Take(key)) {
      auto n = ParseNumbers(*v, 4, 0, 0xFFFF);
      lumaro::StoreLE16(&r_[at], static_cast<std::uint16_t>(n[0]));
      lumaro::StoreLE16(&r_[at + 2], static_cast<std::uint16_t>(n[1]));
      lumaro::StoreLE32(&r_[at + 4], static_cast<std::uint32_t>(n[2]));
      r_[bitsAt] = static_cast<std::uint8_t>(n[3]);
    }
  }
  // The length and the bytes have separate places because records do not all keep them side by
  // side. An empty string "" stores length 0.
  void Escape(const std::string& key, std::uint32_t lengthAt, std::uint32_t bytesAt, std::uint32_t max) {
    if (const Value* v = Take(key)) {
      auto bytes = ParseBytes(*v);
      if (bytes.size() > max) throw Failure(v->line, "escape longer than " + std::to_string(max) + " bytes");
      lumaro::StoreLE16(&r_[lengthAt], static_cast<std::uint16_t>(bytes.size()));
      std::copy(bytes.begin(), bytes.end(), r_.begin() + bytesAt);
    }
  }

 private:
  const Section& s_;
  std::vector<std::uint8_t>& r_;
  std::map<std::string, int> unused_;
};

// The parser has already held a given number to 0 to 65535, so the casts to 16 bits after this
// check lose nothing.
void RequireNumber(const Section& s) {
  if (!s.hasNumber) throw Failure(s.line, "[" + s.kind + "] needs a number");
}

// Four match words come first, then the record with the offsets ReadPrintMode uses, so the two
// have to change together. With base 0 the record starts at 8, the entry of dye 1 at 42 and its
// bits per pixel at 83.
void FillPrintMode(Filler& f, std::uint32_t base) {
  f.Words("match", base, 4, 0, 0xFFFF);
  const std::uint32_t m = base + 8;
  f.U16("modeId", m + 0);
  f.U16("flags", m + 2);
  f.Words("kResolution", m + 4, 2, 0, 0xFFFF);
  f.Words("colorResolution", m + 8, 2, 0, 0xFFFF);
  f.U16("components", m + 12, 0, 6);
  f.U16("colorDepthKind", m + 14, -32768, 32767);
  f.U32("modeType", m + 18);
  f.U32("modeEntrySelector", m + 22);
  // dyeN = x resolution, y resolution, depth code, bits per pixel
  for (int d = 0; d < 6; ++d) f.Dye("dye" + std::to_string(d), m + 26 + 8 * d, m + 74 + d);
  f.U16("mediaIndex", m + 96);
  f.U16("colorDoubling", m + 98);
  f.U16("blackPlaneKind", m + 100);
  f.U16("bandCount", m + 102);
}

using Records = std::map<std::uint16_t, std::vector<std::uint8_t>>;

// The number may also have been taken by an earlier [record] section, which is refused the same
// way. The reference stays valid while further records are added, since map elements do not move.
std::vector<std::uint8_t>& Fixed(Records& records, std::uint16_t number, std::uint32_t size, const Section& s) {
  auto [it, fresh] = records.emplace(number, std::vector<std::uint8_t>(size, 0));
  if (!fresh) throw Failure(s.line, "[" + s.kind + "] given twice");
  return it->second;
}

// Appends one fixed-size element to a list record.
std::vector<std::uint8_t> Element(std::uint32_t size) { return std::vector<std::uint8_t>(size, 0); }

// The first element creates the record. Elements stay in the order of their sections, and a
// repeated paper, media or source number is kept as a further element.
void Append(Records& records, std::uint16_t number, const std::vector<std::uint8_t>& element) {
  auto& r = records[number];
  r.insert(r.end(), element.begin(), element.end());
}

// The kind chooses the record and the keys allowed. Escapes and alerts go to their own
// collections, because one table or directory is built from many sections.
void BuildSection(const Section& s, Records& records, std::vector<std::uint8_t>& escapes,
                  std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>& alerts) {
  const std::string& k = s.kind;
  if (k == "identity") {
    auto& r = Fixed(records, kIdentity, kIdentitySize, s);
    Filler f(s, r);
    f.U32("printerIndex", kIdPrinterIndex);
    f.Wide("deviceId", kIdDeviceId, 40);
    f.Narrow("productName", kIdProductName, 40);
    f.Wide("modelName", kIdModelName, 40);
    f.Wide("helpFile", kIdHelpFile, 22);
  } else if (k == "basic") {
    auto& r = Fixed(records, kBasicInfo, kBasicInfoSize, s);
    Filler f(s, r);
    f.U16("noDuplex", 0);
    f.U16("pens", 2);
    f.U32("penCheckKind", 4);
    f.Words("customRange", 8, 4, 0, 0xFFFF);
    f.U16("flags", 16);
  } else if (k == "encapsulator") {
    auto& r = Fixed(records, kEncapsulator, kEncapsulatorSize, s);
    Filler f(s, r);
    static const char* kNames[10] = {"flagsA", "flagsB", "compression", "raster", "page",
                                     "value5", "value6", "type", "value8", "value9"};
    for (int i = 0; i < 10; ++i) f.U32(kNames[i], 4 * i);
  } else if (k == "escape") {
    RequireNumber(s);
    if (s.number >= kEscapeEntries) throw Failure(s.line, "escape entries are numbered 0 to 54");
    Filler f(s, escapes);
    // The slot follows from the number alone, so the sections may come in any order. A slot holds
    // a 16-bit length and then the bytes.
    std::uint32_t at = 4 + kEscapeEntryStride * static_cast<std::uint32_t>(s.number);
    f.Escape("bytes", at, at + 2, kEscapeEntryMax);
  } else if (k == "paper") {
    RequireNumber(s);
    auto e = Element(kPaperSizeRecord);
    lumaro::StoreLE16(&e[kPsPaperId], static_cast<std::uint16_t>(s.number));
    {
      // The inner braces end the Filler, and with it the check for unknown keys, before the
      // element is copied into the list.
      Filler f(s, e);
      f.U16("flags", kPsFlags);
      f.U16("nameId", kPsNameId);
      f.U16("uiFlags", kPsUiFlags);
      f.Words("size", kPsWidth, 2);
      f.Words("offsets", kPsOffsets, 4);
      f.Words("margins", kPsMargins, 4);
      f.Words("angles", kPsAngles, 2);
      f.Escape("escape", kPsEscapeLength, kPsEscape, kPsEscapeMax);
    }
    Append(records, kPaperSizes, e);
  } else if (k == "media") {
    RequireNumber(s);
    auto e = Element(kMediaRecord);
    lumaro::StoreLE16(&e[kMdId], static_cast<std::uint16_t>(s.number));
    {
      Filler f(s, e);
      f.U16("flags", kMdFlags);
      f.U8("uiFlags", kMdUiFlags);
      f.U16("defaultQuality", kMdDefaultQuality);
      f.U16("nameId", kMdNameId);
      f.Words("resolutions", kMdResolutions, 6, 0, 0xFFFF);
      f.Escape("escape", kMdEscapeLength, kMdEscape, kMdEscapeMax);
    }
    Append(records, kMedia, e);
  } else if (k == "source") {
    RequireNumber(s);
    auto e = Element(kSourceRecord);
    lumaro::StoreLE16(&e[kSrcId], static_cast<std::uint16_t>(s.number));
    {
      Filler f(s, e);
      f.U16("nameId", kSrcNameId);
      f.Escape("escape", kSrcEscapeLength, kSrcEscape, kSrcEscapeMax);
    }
    Append(records, kPaperSources, e);
  } else if (k == "printmode") {
    auto e = Element(kPrintModeEntrySize);
    // Set before the Filler runs, so a section without "match" keeps FFFF in all four words; a
    // given "match" replaces all four.
    for (int i = 0; i < 4; ++i) lumaro::StoreLE16(&e[2 * i], 0xFFFF);
    {
      Filler f(s, e);
      FillPrintMode(f, 0);
    }
    Append(records, kPrintModes, e);
  } else if (k == "event") {
    RequireNumber(s);
    auto e = Element(kEventRecord);
    lumaro::StoreLE16(&e[0], static_cast<std::uint16_t>(s.number));
    {
      Filler f(s, e);
      f.U16("priority", 2);
      f.U16("persistence", 4);
    }
    Append(records, kEvents, e);
  } else if (k == "alert") {
    RequireNumber(s);
    // The Filler needs a record to refer to, but this one is empty: only Take may be used here, as
    // the other methods would write past its end.
    std::vector<std::uint8_t> none;
    Filler f(s, none);
    const Value* v = f.Take("data");
    if (v == nullptr) throw Failure(s.line, "[alert] needs data");
    auto data = ParseHex(*v);
    if (data.size() != 13) throw Failure(v->line, "alert data are 13 bytes");
    alerts.emplace_back(static_cast<std::uint32_t>(s.number), data);
  } else if (k == "alertswitches") {
    auto& r = Fixed(records, kAlertSwitches, 12, s);
    Filler f(s, r);
    f.Words("words", 0, 6, 0, 0xFFFF);
  } else if (k == "record") {
    RequireNumber(s);
    std::vector<std::uint8_t> none;
    Filler f(s, none);
    const Value* v = f.Take("hex");
    if (v == nullptr) throw Failure(s.line, "[record] needs hex");
    auto number = static_cast<std::uint16_t>(s.number);
    if (!records.emplace(number, ParseHex(*v)).second) throw Failure(s.line, "record given twice");
  } else if (k == "animation" || k == "version") {
    std::vector<std::uint8_t> none;
    Filler f(s, none);
    const Value* v = f.Take("text");
    if (v == nullptr) throw Failure(s.line, "[" + k + "] needs text");
    std::uint32_t max = k == "animation" ? 140 : 128;
    // The closing zero counts towards the limit, so an animation text has at most 139 characters
    // and a version text 127.
    if (v->text.size() + 1 > max) throw Failure(v->line, "text longer than " + std::to_string(max - 1));
    std::vector<std::uint8_t> text(v->text.begin(), v->text.end());
    text.push_back(0);
    if (!records.emplace(k == "animation" ? kAnimation : kVersionText, text).second)
      throw Failure(s.line, "[" + k + "] given twice");
  } else {
    throw Failure(s.line, "unknown section [" + k + "]");
  }
}

}  // namespace

// Does not let standard exceptions out: the caller learns of a failure from the error text, and of
// success from the bytes.
BuildResult BuildCapabilityFile(const std::string& description) {
  BuildResult result;
  try {
    Records records;
    std::vector<std::uint8_t> escapes(kEscapeTableSize, 0);
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> alerts;
    for (const Section& s : Parse(description)) BuildSection(s, records, escapes, alerts);
    // Stored even without any [escape] section, then as a table of zeros. The assignment replaces
    // a [record] section's data under the same number.
    records[kEscapeTable] = escapes;
    if (!alerts.empty()) {
      // Alert directory: per alert u32 code, u32 data offset in the record, u32
      // data length; the 13-byte data blocks follow the directory.
      std::vector<std::uint8_t> r;
      lumaro::ByteWriter w(r);
      // Offsets count from the start of the alert record, and the data follow a directory of 12
      // bytes per alert. Two alerts give 24 bytes of directory, data at 24 and 37, and a record of
      // 50 bytes.
      std::uint32_t dataAt = static_cast<std::uint32_t>(12 * alerts.size());
      for (auto& [code, data] : alerts) {
        w.LE32(code);
        w.LE32(dataAt);
        w.LE32(13);
        dataAt += 13;
      }
      for (auto& [code, data] : alerts) w.Bytes(data);
      records[kAlerts] = r;
    }
    std::vector<std::uint8_t>& out = result.bytes;
    lumaro::ByteWriter w(out);
    w.Bytes(kMagic);
    w.LE16(kVersion);
    w.LE16(static_cast<std::uint16_t>(records.size()));
    // Record data start right behind the directory, so the record count must be final here.
    // Offsets count from the start of the file, without padding: after a first record of 10 bytes
    // the second starts 10 bytes further on.
    std::uint32_t at = kHeaderSize + kDirectoryEntrySize * static_cast<std::uint32_t>(records.size());
    for (auto& [number, bytes] : records) {
      w.LE16(number);
      w.LE16(0);
      w.LE32(at);
      w.LE32(static_cast<std::uint32_t>(bytes.size()));
      at += static_cast<std::uint32_t>(bytes.size());
    }
    // Walks the map in the same ascending order as the directory loop; the offsets written above
    // hold only because of that.
    for (auto& [number, bytes] : records) w.Bytes(bytes);
  } catch (const std::exception& e) {
    // The output is written straight into the result, so a failure midway could leave part of a
    // file there.
    result.bytes.clear();
    result.error = e.what();
  }
  return result;
}

}  // namespace qxc
