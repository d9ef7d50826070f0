/*
 * Turns resource scripts into lists of entries, and those lists into the bytes of a resource file
 * and back. The script compiler goes through the text once, line by line, with a mode that tells
 * which block a line belongs to. Statements with data of their own append an entry to the caller's
 * list as they are met, while strings and version information are gathered and appended after the
 * last line. The key and text layouts are shared by a writer and a reader, which must change
 * together.
 */
#include "platform/kernel/resource_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/base/byte_order.h"
#include "platform/kernel/dialog_template.h"
#include "platform/kernel/menu_resources.h"
#include "platform/kernel/quoted_text.h"
#include "platform/kernel/rle_bitmap.h"

namespace lumaro {
namespace {

// Writes the kind byte before the key, since the two kinds differ in length and ReadKey must know
// which follows. A number takes 5 bytes in all, a name 3 bytes and its characters.
void WriteKey(ByteWriter& w, const ResourceKey& key) {
  if (key.is_number) {
    w.U8(0);
    w.LE32(key.number);
  } else {
    w.U8(1);
    w.LE16(static_cast<std::uint16_t>(key.name.size()));
    w.Bytes({reinterpret_cast<const std::uint8_t*>(key.name.data()), key.name.size()});
  }
}

// A kind other than 0 or 1 ends the read at once, because the length of what follows is then
// unknown. A key cut short by the end of the data is found by the last check.
bool ReadKey(ByteReader& r, ResourceKey& key) {
  std::uint8_t kind = r.U8();
  if (kind == 0) {
    key.is_number = true;
    key.number = r.LE32();
  } else if (kind == 1) {
    key.is_number = false;
    auto bytes = r.Bytes(r.LE16());
    key.name.assign(bytes.begin(), bytes.end());
  } else {
    return false;
  }
  return r.ok();
}

// An empty text still takes its two length bytes. The string blocks rely on that, as a string is
// found by counting the texts before it.
void PutText(std::vector<std::uint8_t>& out, const std::string& s) {
  ByteWriter w(out);
  w.LE16(static_cast<std::uint16_t>(s.size()));
  w.Bytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Packs four numbers into two DWORDs, two to each: "4,10,0,2222" gives high 0x0004000A and low
// 0x000008AE. With fewer than four numbers both outputs keep their old values.
bool ParseVersion(const std::string& text, std::uint32_t& high, std::uint32_t& low) {
  unsigned a, b, c, d;
  if (std::sscanf(text.c_str(), "%u,%u,%u,%u", &a, &b, &c, &d) != 4) return false;
  high = (a << 16) | (b & 0xFFFF);
  low = (c << 16) | (d & 0xFFFF);
  return true;
}

// A word is a number only if strtoul reads it in base 10 to its end: "12" is number 12, while
// "12AB" and "0x10" become the names "12AB" and "0X10".
ResourceKey KeyOf(const std::string& word) {
  ResourceKey key;
  char* end = nullptr;
  unsigned long n = std::strtoul(word.c_str(), &end, 10);
  if (!word.empty() && *end == '\0') {
    key.number = static_cast<std::uint32_t>(n);
  } else {
    key.is_number = false;
    for (char c : word) key.name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return key;
}

}  // namespace

std::vector<std::uint8_t> WriteResourceFile(const std::vector<ResourceEntry>& entries) {
  // An upper bound for the reserve: an entry's fixed fields take at most 16 bytes (two keys of 5,
  // language 2, length 4), well within the 32.
  std::size_t total = 12;
  for (const auto& e : entries) total += 32 + e.type.name.size() + e.name.name.size() + e.data.size();
  std::vector<std::uint8_t> out;
  out.reserve(total);
  ByteWriter w(out);
  for (char c : {'L', 'R', 'E', 'S'}) w.U8(static_cast<std::uint8_t>(c));
  w.LE32(1);
  w.LE32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& e : entries) {
    WriteKey(w, e.type);
    WriteKey(w, e.name);
    w.LE16(e.language);
    w.LE32(static_cast<std::uint32_t>(e.data.size()));
    w.Bytes(e.data);
  }
  return out;
}

std::optional<std::vector<ResourceEntry>> ReadResourceFile(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  auto magic = r.Bytes(4);
  if (!r.ok() || std::memcmp(magic.data(), "LRES", 4) != 0 || r.LE32() != 1) return std::nullopt;
  std::uint32_t count = r.LE32();
  std::vector<ResourceEntry> entries;
  // The count is taken from the file, so the loop also stops once the reader has run out, and no
  // space is reserved from it.
  for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
    ResourceEntry e;
    if (!ReadKey(r, e.type) || !ReadKey(r, e.name)) return std::nullopt;
    e.language = r.LE16();
    std::uint32_t size = r.LE32();
    if (size > r.remaining()) return std::nullopt;
    auto data = r.Bytes(size);
    e.data.assign(data.begin(), data.end());
    entries.push_back(std::move(e));
  }
  // Bytes left over after the last entry refuse the file just as missing ones do.
  if (!r.ok() || r.remaining() != 0) return std::nullopt;
  return entries;
}

// Walks the sixteen texts from the front, since their lengths vary and the block has no offsets.
// An empty text means the string isn't defined, so it gives nothing, as does an index above 15.
std::optional<std::string> StringFromBlock(std::span<const std::uint8_t> block, unsigned index) {
  ByteReader r(block);
  for (unsigned i = 0; i < 16; ++i) {
    auto text = r.Bytes(r.LE16());
    if (!r.ok()) return std::nullopt;
    if (i == index) {
      if (text.empty()) return std::nullopt;
      return std::string(text.begin(), text.end());
    }
  }
  return std::nullopt;
}

// A bitmap resource is the file without its 14-byte file header. Its colour
// table is written out in full (2 to the power of the depth for up to 8 bits
// a pixel), so that readers of the resource find the pixels right after it.
// RLE8 and RLE4 pixels are expanded here into plain rows, since the drawing
// layer reads no compressed bitmaps; other compressions are refused. Empty
// on success, else what is wrong with the file.
std::string PackedDibFromBitmapFile(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& out) {
  constexpr std::uint32_t kPlain = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
  // These 54 bytes cover every fixed offset read below, so the header fields can be loaded before
  // their values are checked.
  if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M') return "is not a bitmap file";
  const std::uint8_t* h = file.data() + 14;
  std::uint32_t header_size = LoadLE32(h);
  auto width = static_cast<std::int32_t>(LoadLE32(h + 4));
  auto height = static_cast<std::int32_t>(LoadLE32(h + 8));
  std::uint16_t bits = LoadLE16(h + 14);
  std::uint32_t compression = LoadLE32(h + 16);
  std::uint32_t used = LoadLE32(h + 32);
  std::uint32_t pixels_at = LoadLE32(file.data() + 10);
  if (header_size != 40) return "has no 40-byte bitmap header";
  if (pixels_at > file.size() || pixels_at < 14 + 40) return "has its pixels outside the file";
  bool rle = (compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4);
  if (compression != kPlain && compression != kBitFields && !rle) {
    return "has compression " + std::to_string(compression) + " at " + std::to_string(bits) +
           " bits, which is not plain, bit fields, RLE8 or RLE4";
  }
  // `full` is the colour table's size for the depth, `have` what the file holds. A 4-bit bitmap
  // with 10 colours used has full 16 and have 10: 40 bytes are copied and the table is padded to
  // 64. Above 8 bits there is no table, but bit fields put three 4-byte masks in its place.
  std::size_t full = bits <= 8 ? (std::size_t{1} << bits) : 0;
  std::size_t have = bits <= 8 ? (used != 0 && used < full ? used : full) : (compression == kBitFields ? 3 : 0);
  // As the pixels start inside the file, a table that ends before them does too, which keeps the
  // copy below within the file.
  if (14 + 40 + 4 * have > pixels_at) return "has a colour table that overlaps its pixels";
  out.assign(h, h + 40);
  // Zero colours used means the full number for the depth, which is what the padded table now
  // holds.
  if (bits <= 8) StoreLE32(out.data() + 32, 0);
  out.insert(out.end(), h + 40, h + 40 + 4 * have);
  out.resize(40 + 4 * std::max(have, full), 0);
  std::span<const std::uint8_t> pixels(file.data() + pixels_at, file.size() - pixels_at);
  if (!rle) {
    out.insert(out.end(), pixels.begin(), pixels.end());
    return "";
  }
  // RLE bitmaps are bottom-up; their size is bounded to keep a lying header
  // from asking for gigabytes.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return "has an RLE size out of range";
  std::vector<std::uint8_t> rows;
  std::string error;
  if (!ExpandRleBitmap(pixels, bits, width, height, rows, error)) return "is damaged: " + error;
  // The copied header still names the compression and the packed size; both must now describe the
  // expanded rows.
  StoreLE32(out.data() + 16, kPlain);
  StoreLE32(out.data() + 20, static_cast<std::uint32_t>(rows.size()));
  out.insert(out.end(), rows.begin(), rows.end());
  return "";
}

// Whitespace-separated numbers (any base strtol reads) from `pos` on.
bool ReadNumbers(const std::string& text, std::size_t& pos, long* values, int count) {
  // Base 0 makes 0x10 sixteen and 010 eight. `pos` moves past each number as it is read; where
  // none follows, just white space has been skipped, so a caller can try for an optional number
  // and go on from there.
  for (int i = 0; i < count; ++i) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    const char* start = text.c_str() + pos;
    char* end = nullptr;
    values[i] = std::strtol(start, &end, 0);
    if (end == start) return false;
    pos += static_cast<std::size_t>(end - start);
  }
  return true;
}

// A resource of raw bytes read from `path`: "" when added, else why not.
std::string AddRawResource(std::uint32_t type, const std::string& name, const std::string& path,
                           std::vector<ResourceEntry>& out) {
  std::ifstream data(path, std::ios::binary);
  if (!data) return "cannot read " + path.substr(path.find_last_of('/') + 1);
  ResourceEntry e;
  e.type.number = type;
  e.name = KeyOf(name);
  e.data.assign(std::istreambuf_iterator<char>(data), {});
  out.push_back(std::move(e));
  return "";
}

// One line of a DIALOG block.
bool CompileDialogLine(const std::string& word, const std::string& rest, DialogTemplate& d, std::string& what) {
  std::size_t pos = 0;
  // A CONTROL line fills the most slots: 0 the id, 1 the style, 2 to 5 the position and size, 6
  // the extended style.
  long v[8];
  if (word == "STYLE" || word == "EXSTYLE") {
    if (!ReadNumbers(rest, pos, v, 1)) return what = "expected a number", false;
    (word == "STYLE" ? d.style : d.ex_style) = static_cast<std::uint32_t>(v[0]);
  } else if (word == "CAPTION") {
    if (!ReadQuotedText(rest, pos, d.caption)) return what = "expected CAPTION \"text\"", false;
  } else if (word == "CLASS") {
    if (!ReadQuotedText(rest, pos, d.class_name)) return what = "expected CLASS \"name\"", false;
  } else if (word == "FONT") {
    if (!ReadNumbers(rest, pos, v, 1) || !ReadQuotedText(rest, pos, d.face)) return what = "expected FONT <size> \"face\"", false;
    d.point_size = static_cast<std::uint16_t>(v[0]);
    if (ReadNumbers(rest, pos, v + 1, 1)) d.weight = static_cast<std::uint16_t>(v[1]);
  } else if (word == "CONTROL") {
    DialogItemTemplate item;
    if (!ReadQuotedText(rest, pos, item.text) || !ReadNumbers(rest, pos, v, 1) ||
        !ReadQuotedText(rest, pos, item.class_name) || !ReadNumbers(rest, pos, v + 1, 5)) {
      return what = "expected CONTROL \"text\" <id> \"class\" <style> <x> <y> <cx> <cy> [<exstyle>]", false;
    }
    item.id = static_cast<std::uint16_t>(v[0]);
    item.style = static_cast<std::uint32_t>(v[1]);
    item.x = static_cast<std::int16_t>(v[2]);
    item.y = static_cast<std::int16_t>(v[3]);
    item.cx = static_cast<std::int16_t>(v[4]);
    item.cy = static_cast<std::int16_t>(v[5]);
    if (ReadNumbers(rest, pos, v + 6, 1)) item.ex_style = static_cast<std::uint32_t>(v[6]);
    d.items.push_back(std::move(item));
  } else {
    return what = "unknown dialog statement " + word, false;
  }
  return true;
}

// Entries are appended to whatever `out` holds. On failure those added before the bad line stay
// there, and `error` gives the line.
bool CompileResourceScript(const std::string& script, std::vector<ResourceEntry>& out, std::string& error,
                           const std::string& script_dir) {
  std::istringstream in(script);
  std::string raw;
  int number = 0;
  enum { kTop, kStrings, kVersion, kDialog } mode = kTop;
  DialogTemplate dialog;
  ResourceKey dialog_name;
  // Shared by all STRINGTABLE blocks of the script, so an id is checked for repeats across them;
  // the map's order also makes the blocks come out by rising number.
  std::map<std::uint32_t, std::string> strings;
  // Elements 2 and 3 take FILEVERSION, 4 and 5 PRODUCTVERSION; they stay 0 where the script has no
  // such line.
  std::uint32_t fixed[13] = {0xFEEF04BD, 0x00010000, 0, 0, 0, 0, 0x3F, 0, 0x40004, 1, 0, 0, 0};
  std::vector<std::pair<std::string, std::string>> values;
  bool have_version = false;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(in, raw)) {
    ++number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::string word = line.substr(0, line.find_first_of(" \t"));
    std::string rest = Trim(line.substr(word.size()));
    if (mode == kTop) {
      if (word == "STRINGTABLE") {
        mode = kStrings;
      } else if (word == "VERSIONINFO") {
        mode = kVersion;
        have_version = true;
      } else if (word == "DIALOG") {
        std::string name = rest.substr(0, rest.find_first_of(" \t"));
        std::size_t pos = name.size();
        long v[4];
        if (name.empty() || !ReadNumbers(rest, pos, v, 4)) return fail("expected DIALOG <name> <x> <y> <cx> <cy>");
        // A fresh template, so that no style, font or control of an earlier dialog is carried
        // over.
        dialog = DialogTemplate{};
        dialog.x = static_cast<std::int16_t>(v[0]);
        dialog.y = static_cast<std::int16_t>(v[1]);
        dialog.cx = static_cast<std::int16_t>(v[2]);
        dialog.cy = static_cast<std::int16_t>(v[3]);
        dialog_name = KeyOf(name);
        mode = kDialog;
      } else if (word == "BITMAP") {
        std::string name = rest.substr(0, rest.find_first_of(" \t"));
        std::size_t pos = name.size();
        std::string file;
        if (name.empty() || !ReadQuotedText(rest, pos, file)) return fail("BITMAP needs a name and a quoted file");
        std::ifstream data(script_dir + "/" + file, std::ios::binary);
        if (!data) return fail("cannot read " + file);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(data)), {});
        ResourceEntry e;
        e.type.number = kResourceTypeBitmap;
        e.name = KeyOf(name);
        if (std::string why = PackedDibFromBitmapFile(bytes, e.data); !why.empty()) return fail(file + " " + why);
        out.push_back(std::move(e));
      } else if (word == "ICON") {
        std::string name = rest.substr(0, rest.find_first_of(" \t"));
        std::size_t pos = name.size();
        std::string file;
        if (name.empty() || !ReadQuotedText(rest, pos, file)) return fail("ICON needs a name and a quoted file");
        std::ifstream data(script_dir + "/" + file, std::ios::binary);
        if (!data) return fail("cannot read " + file);
        ResourceEntry e;
        e.type.number = kResourceTypeGroupIcon;
        e.name = KeyOf(name);
        e.data.assign(std::istreambuf_iterator<char>(data), {});
        // An icon file begins with a zero word and then the type, 1 for icons and 2 for cursors,
        // in a 6-byte header. The file is kept whole, so this is the one look at its contents
        // here.
        if (e.data.size() < 6 || e.data[0] != 0 || e.data[1] != 0 || e.data[2] != 1) return fail(file + " is not an icon file");
        out.push_back(std::move(e));
      } else if (word == "CURSOR") {
        std::string name = rest.substr(0, rest.find_first_of(" \t"));
        std::size_t pos = name.size();
        std::string file;
        if (name.empty() || !ReadQuotedText(rest, pos, file)) return fail("CURSOR needs a name and a quoted file");
        std::ifstream data(script_dir + "/" + file, std::ios::binary);
        if (!data) return fail("cannot read " + file);
        ResourceEntry e;
        e.type.number = kResourceTypeGroupCursor;
        e.name = KeyOf(name);
        e.data.assign(std::istreambuf_iterator<char>(data), {});
        if (e.data.size() < 6 || e.data[0] != 0 || e.data[1] != 0 || e.data[2] != 2) return fail(file + " is not a cursor file");
        out.push_back(std::move(e));
      } else if (word == "MENU" || word == "ACCELERATORS") {
        std::string name = rest.substr(0, rest.find_first_of(" \t"));
        if (name.empty()) return fail(word + " needs a name");
        ResourceEntry e;
        e.type.number = word == "MENU" ? kResourceTypeMenu : kResourceTypeAccelerators;
        e.name = KeyOf(name);
        std::string what;
        // The block compilers read their own lines from the same stream, so this loop goes on
        // after the block and its mode stays kTop.
        bool compiled = word == "MENU" ? CompileMenuBlock(in, number, e.data, what)
                                       : CompileAcceleratorsBlock(in, number, e.data, what);
        if (!compiled) return fail(what);
        out.push_back(std::move(e));
      } else if (word == "RCDATA") {
        std::string name = rest.substr(0, rest.find_first_of(" \t"));
        std::size_t pos = name.size();
        std::string file;
        if (name.empty() || !ReadQuotedText(rest, pos, file)) return fail("RCDATA needs a name and a quoted file");
        std::string why = AddRawResource(kResourceTypeRcData, name, script_dir + "/" + file, out);
        if (!why.empty()) return fail(why);
      } else {
        // "<name> <type number> <quoted file>": raw data of a numbered type.
        std::size_t pos = 0;
        long type = 0;
        // A word that is no keyword lands here as well; without a number after it, it is reported
        // as unknown rather than as a bad type.
        if (!ReadNumbers(rest, pos, &type, 1)) return fail("unknown statement " + word);
        std::string file;
        if (type <= 0 || type > 0xFFFF || !ReadQuotedText(rest, pos, file))
          return fail("a numbered type needs a type from 1 to 65535 and a quoted file");
        // Here the first word is the name and the number is the type, the reverse of the
        // statements above, whose first word gives the type.
        std::string why = AddRawResource(static_cast<std::uint32_t>(type), word, script_dir + "/" + file, out);
        if (!why.empty()) return fail(why);
      }
      continue;
    }
    // END closes whichever block is open. A dialog is complete and becomes an entry now; strings
    // and version data wait, as a later block may add to them.
    if (word == "END") {
      if (mode == kDialog) {
        ResourceEntry e;
        e.type.number = kResourceTypeDialog;
        e.name = dialog_name;
        e.data = WriteDialogTemplate(dialog);
        out.push_back(std::move(e));
      }
      mode = kTop;
      continue;
    }
    if (mode == kDialog) {
      std::string what;
      if (!CompileDialogLine(word, rest, dialog, what)) return fail(what);
      continue;
    }
    if (mode == kStrings) {
      char* end = nullptr;
      unsigned long id = std::strtoul(word.c_str(), &end, 0);
      std::size_t pos = 0;
      std::string text;
      if (*end != '\0' || id > 0xFFFF || !ReadQuotedText(rest, pos, text)) return fail("expected <id> \"text\"");
      if (text.size() > 0xFFFF) return fail("string too long");
      // Windows' compiler refuses a string defined twice; so do we, rather
      // than keep one of them silently.
      if (!strings.emplace(static_cast<std::uint32_t>(id), text).second) {
        return fail("string " + std::to_string(id) + " is defined twice");
      }
    } else {
      if (word == "FILEVERSION" || word == "PRODUCTVERSION") {
        int at = word == "FILEVERSION" ? 2 : 4;
        if (!ParseVersion(rest, fixed[at], fixed[at + 1])) return fail("expected a,b,c,d");
      } else if (word == "VALUE") {
        std::size_t pos = 0;
        std::string name, text;
        if (!ReadQuotedText(rest, pos, name) || !ReadQuotedText(rest, pos, text)) return fail("expected VALUE \"name\" \"text\"");
        values.emplace_back(name, text);
      } else {
        return fail("unknown version statement " + word);
      }
    }
  }
  if (mode != kTop) return fail("missing END");
  // String tables in blocks of sixteen.
  std::map<std::uint32_t, std::vector<std::string>> blocks;
  for (const auto& [id, text] : strings) {
    // String 100 goes to block 100 / 16 + 1 = 7, slot 100 % 16 = 4. The resize gives a new block
    // its sixteen empty slots and leaves a block already started as it is.
    auto& block = blocks[id / 16 + 1];
    block.resize(16);
    block[id % 16] = text;
  }
  for (const auto& [block_id, texts] : blocks) {
    ResourceEntry e;
    e.type.number = kResourceTypeString;
    e.name.number = block_id;
    for (const auto& t : texts) PutText(e.data, t);
    out.push_back(std::move(e));
  }
  if (have_version) {
    ResourceEntry e;
    e.type.number = kResourceTypeVersion;
    // Version data is looked up as number 1, so one entry serves the whole script.
    e.name.number = 1;
    // `w` and the writer inside PutText both append to e.data, so the parts follow one another in
    // the order of the calls.
    ByteWriter w(e.data);
    for (std::uint32_t f : fixed) w.LE32(f);
    w.LE32(0x04E40409);  // U.S. English, code page 1252
    w.LE16(static_cast<std::uint16_t>(values.size()));
    for (const auto& [name, text] : values) {
      PutText(e.data, name);
      PutText(e.data, text);
    }
    out.push_back(std::move(e));
  }
  return true;
}

}  // namespace lumaro
