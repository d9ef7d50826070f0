#include "devgate/dev/dev_capability_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace devgate {
namespace {

// The comma-separated fields of a text, blanks around each cut; a field
// that is empty reads as missing.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(',', start);
    std::string f = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    f.erase(0, f.find_first_not_of(" \t"));
    f.erase(f.find_last_not_of(" \t") + 1);
    out.push_back(f);
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

long FieldOr(const std::vector<std::string>& fields, std::size_t i, long default_value) {
  if (i >= fields.size() || fields[i].empty()) return default_value;
  return std::strtol(fields[i].c_str(), nullptr, 10);
}

}  // namespace

std::string CommaField(const std::string& text, int n) {
  std::vector<std::string> fields = Fields(text);
  return n >= 0 && static_cast<std::size_t>(n) < fields.size() ? fields[static_cast<std::size_t>(n)] : std::string();
}

WORD FunctionBits(const std::string& text) {
  std::string upper = text;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  WORD bits = 0;
  if (upper.find("PRINT") != std::string::npos) bits |= 1;
  if (upper.find("FAX") != std::string::npos) bits |= 2;
  if (upper.find("SCAN") != std::string::npos) bits |= 4;
  if (upper.find("COPY") != std::string::npos) bits |= 8;
  return bits;
}

WORD FaxMemoryOf(const std::string& text, long fax_pages) {
  auto f = Fields(text);
  long maximum = FieldOr(f, 0, 880), pages = FieldOr(f, 1, 65), minimum = FieldOr(f, 2, 100);
  if (pages <= 0) return 0;
  auto value = static_cast<WORD>(minimum + fax_pages * (maximum - minimum) / pages);
  return static_cast<long>(value) > maximum ? static_cast<WORD>(maximum) : value;
}

DWORD QualityPair(const std::string& text, DWORD default_value) {
  auto f = Fields(text);
  long first = FieldOr(f, 0, static_cast<long>(default_value >> 16));
  long second = FieldOr(f, 1, static_cast<long>(default_value & 0xFFFF));
  auto cap = [](long v) { return static_cast<DWORD>(v > 254 ? 255 : v) & 0xFFFF; };
  return cap(first) * 65536u + cap(second);
}

std::vector<long> NumberList(const std::string& text) {
  std::vector<long> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == ',' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = text.find_first_of(" ,\t", i);
    numbers.push_back(std::strtol(text.substr(i, end - i).c_str(), nullptr, 10));
    if (end == std::string::npos) break;
    i = end;
  }
  return numbers;
}

DWORD BitList(const std::string& text) {
  DWORD bits = 0;
  for (long n : NumberList(text))
    if (n >= 1 && n <= 30) bits |= 1u << (n - 1);
  return bits;
}

DWORD CountryValue(const std::string& text, long country, DWORD default_value) {
  std::vector<long> numbers = NumberList(text);
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
    if (numbers[i] == country) return static_cast<DWORD>(numbers[i + 1]);
  return default_value;
}

DWORD SpeedDialField(long count) { return count < 2 ? 0 : static_cast<DWORD>(count - 1) << 16; }

DWORD ScaleRange(const std::string& text) {
  auto f = Fields(text);
  auto low = static_cast<DWORD>(FieldOr(f, 0, 100)) & 0xFFFF;
  auto high = static_cast<DWORD>(FieldOr(f, 1, 100)) & 0xFFFF;
  return low | (high << 16);
}

WORD ParamSetNumberOf(const std::string& model_string, bool d_series) {
  std::size_t start = model_string.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(model_string[start - 1]))) --start;
  // At most the digits of a 16-bit number: a longer run is not a set number.
  std::string digits = model_string.substr(start);
  long number = digits.empty() || digits.size() > 5 ? 0 : std::strtol(digits.c_str(), nullptr, 10);
  if (number > 0 && number <= 0xFFFF) return static_cast<WORD>(number);
  return d_series ? 84 : 700;
}

}  // namespace devgate
