// Values of the device's management objects as the device keeps them:
// numbers as 4 bytes, most significant first; strings as their text (the
// wire adds the 0x00 0x0E prefix); binary values as their bytes. And the
// text forms that scripts and the saved state use for them and for object
// identifiers ("1.1.2.44").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumaro::device::sim {

enum class Type : std::uint8_t { kEnumeration = 1, kInteger = 2, kString = 4, kBinary = 5, kCollection = 8 };
using Oid = std::vector<std::uint8_t>;
using Bytes = std::vector<std::uint8_t>;

bool IsNumber(Type type);
std::optional<Type> TypeFromByte(std::uint8_t byte);

// "1.1.2.44" and back; nothing for a text that is no identifier.
std::optional<Oid> ParseOid(const std::string& text);
std::string OidText(std::span<const std::uint8_t> oid);

// A script's value for an object of `type`: a number (decimal, or 0x hex,
// may be negative) for the number types; the text for strings; for binary
// values "hex:" and pairs of hex digits, or "zeros:N". Nothing when the
// text does not fit the type.
std::optional<Bytes> ParseValue(Type type, const std::string& text);
// The value in the form ParseValue reads.
std::string FormatValue(Type type, const Bytes& value);

Bytes NumberBytes(std::uint32_t number);
std::uint32_t NumberOf(const Bytes& value);

// The whole of a host file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, Bytes& out);

// Bytes as they may stand in a transcript line: printable text as it is,
// other bytes as \xNN, cut after `limit` bytes with "...".
std::string Printable(std::span<const std::uint8_t> bytes, std::size_t limit);
std::string HexText(std::span<const std::uint8_t> bytes);
// Writes `text` in double quotes with \" \\ and \xNN escapes; ReadWords
// reads it back.
std::string Quoted(const std::string& text);
// Splits a script line into words: blanks separate, double quotes group
// (with the escapes of Quoted); false for an unclosed quote.
bool ReadWords(const std::string& line, std::vector<std::string>& words);

}  // namespace lumaro::device::sim
