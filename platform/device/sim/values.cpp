/*
 * Converts object values and identifiers between stored bytes and script text, and splits script
 * lines into words. The functions work in pairs: ParseValue reads what FormatValue writes, and
 * ReadWords undoes Quoted, so a value written to a script comes back with the same bytes. Parsers
 * return nothing, or false, for bad text instead of a partial value.
 */
#include "platform/device/sim/values.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/base/byte_order.h"

namespace lumaro::device::sim {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Base 0 lets strtoll choose by prefix: "0x1F" is 31, and "010" is octal 8. The range covers
// signed and unsigned 32-bit numbers; overflowing text is clamped by strtoll to a 64-bit limit and
// so refused too.
std::optional<std::int64_t> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 0);
  if (*end || v < -2147483648LL || v > 0xFFFFFFFFLL) return std::nullopt;
  return v;
}

}  // namespace

bool IsNumber(Type type) {
  return type == Type::kEnumeration || type == Type::kInteger || type == Type::kCollection;
}

// Listing the values keeps the cast from making a Type that has no name.
std::optional<Type> TypeFromByte(std::uint8_t byte) {
  switch (byte) {
    case 1: case 2: case 4: case 5: case 8: return static_cast<Type>(byte);
    default: return std::nullopt;
  }
}

std::optional<Oid> ParseOid(const std::string& text) {
  Oid oid;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t dot = text.find('.', i);
    std::string part = text.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
    auto v = ParseNumber(part);
    // Parts run from 1 to 255. Refusing a leading 0 keeps out the hex and octal forms ParseNumber
    // would accept. An empty part, as in "1..2", has already failed in ParseNumber, so part[0]
    // exists.
    if (!v || *v < 1 || *v > 255 || part[0] == '0' || part[0] == '-') return std::nullopt;
    oid.push_back(static_cast<std::uint8_t>(*v));
    if (dot == std::string::npos) break;
    i = dot + 1;
    // Without this check "1.2." would pass as "1.2".
    if (i == text.size()) return std::nullopt;
  }
  if (oid.empty() || oid.size() > 32) return std::nullopt;
  return oid;
}

std::string OidText(std::span<const std::uint8_t> oid) {
  std::string text;
  for (std::uint8_t b : oid) text += (text.empty() ? "" : ".") + std::to_string(b);
  return text;
}

Bytes NumberBytes(std::uint32_t number) {
  Bytes out(4);
  StoreBE32(out.data(), number);
  return out;
}

// A value that is not exactly 4 bytes long counts as 0.
std::uint32_t NumberOf(const Bytes& value) { return value.size() == 4 ? LoadBE32(value.data()) : 0; }

std::optional<Bytes> ParseValue(Type type, const std::string& text) {
  if (IsNumber(type)) {
    auto v = ParseNumber(text);
    if (!v) return std::nullopt;
    // Negative numbers wrap: "-1" is stored as FF FF FF FF. FormatValue writes that as 4294967295,
    // which parses to the same bytes.
    return NumberBytes(static_cast<std::uint32_t>(*v));
  }
  if (type == Type::kString) return Bytes(text.begin(), text.end());
  if (text.rfind("zeros:", 0) == 0) {
    auto n = ParseNumber(text.substr(6));
    if (!n || *n < 0 || *n > 65536) return std::nullopt;
    return Bytes(static_cast<std::size_t>(*n), 0);
  }
  // The prefix has four characters, so an even total means whole digit pairs. "hex:" alone is a
  // valid empty value.
  if (text.rfind("hex:", 0) != 0 || text.size() % 2 != 0) return std::nullopt;
  Bytes out;
  for (std::size_t i = 4; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

std::string FormatValue(Type type, const Bytes& value) {
  if (IsNumber(type)) return std::to_string(NumberOf(value));
  if (type == Type::kString) return std::string(value.begin(), value.end());
  return "hex:" + HexText(value);
}

std::string HexText(std::span<const std::uint8_t> bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// The limit counts input bytes, not output characters: an escaped byte takes four. Quotes and
// backslashes are escaped as well, as \x22 and \x5C.
std::string Printable(std::span<const std::uint8_t> bytes, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
    std::uint8_t b = bytes[i];
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
      text += static_cast<char>(b);
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", b);
      text += escape;
    }
  }
  if (bytes.size() > limit) text += "...";
  return text;
}

// The limit is the text's own length, so nothing is cut. A newline becomes \x0A, which keeps the
// text on one script line.
std::string Quoted(const std::string& text) {
  return "\"" + Printable(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), text.size()) +
         "\"";
}

bool ReadWords(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::string word;
    // Quotes group only at the start of a word: ab"c d" gives the two words ab"c and d".
    if (line[i] != '"') {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
      words.push_back(word);
      continue;
    }
    ++i;
    bool closed = false;
    while (i < line.size()) {
      char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\' || i >= line.size()) {
        word += c;
        continue;
      }
      char e = line[i++];
      // \x needs two hex digits, so \x41 is A. Any other escaped character stands for itself,
      // which is how \" yields a quote.
      if (e == 'x' && i + 2 <= line.size() && HexDigit(line[i]) >= 0 &&
          HexDigit(line[i + 1]) >= 0) {
        word += static_cast<char>(HexDigit(line[i]) * 16 + HexDigit(line[i + 1]));
        i += 2;
      } else {
        word += e;
      }
    }
    if (!closed) return false;
    // Added even when empty, so "" counts as a word.
    words.push_back(word);
  }
  return true;
}

bool ReadFileBytes(const std::string& path, Bytes& out) {
  // Read in one piece: a page file of megabytes byte by byte would keep
  // the device from answering the PC for a good while.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

}  // namespace lumaro::device::sim
