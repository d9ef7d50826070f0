// The skin's small texts, read without trusting a count or a size.
#include "apps/homebase/autoprompt/skin_text.h"

#include <charconv>
#include <string>

namespace homebase::autoprompt {
namespace {

constexpr long kCoordinateMin = -32768;
constexpr long kCoordinateMax = 32767;
constexpr int kMinRegionPoints = 3;

std::vector<std::string_view> SplitTokens(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = text.find_first_not_of(separators, at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    tokens.push_back(text.substr(start, end - start));
    at = end;
  }
  return tokens;
}

std::optional<long> ParseCoordinate(std::string_view text) {
  std::optional<long> value = ParseInteger(text);
  if (!value || *value < kCoordinateMin || *value > kCoordinateMax) return std::nullopt;
  return value;
}

}  // namespace

UINT SkinValue::ResourceId() const {
  std::optional<long> id = ParseInteger(TrimBlanks(value));
  return id ? static_cast<UINT>(*id) : 0;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return text.substr(start, end - start + 1);
}

std::optional<long> ParseInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<SkinValue> ParseSkinValue(std::string_view text) {
  text = text.substr(0, text.find_first_of("\t\r\n"));
  std::string_view head = TrimBlanks(text);
  if (head.size() < 2 || (head[0] != '0' && head[0] != '1') || head[1] != ',') return std::nullopt;
  SkinValue item;
  item.kind = head[0];
  item.value = std::string(head.substr(2));
  if (item.FromResource()) {
    std::optional<long> id = ParseInteger(TrimBlanks(item.value));
    if (!id || *id <= 0 || *id > 0xFFFF) return std::nullopt;
  }
  return item;
}

std::optional<std::vector<POINT>> ParseRegionText(std::string_view text) {
  std::vector<std::string_view> tokens = SplitTokens(text, " ,\t");
  if (tokens.empty()) return std::nullopt;
  std::optional<long> count = ParseInteger(tokens[0]);
  if (!count || *count < kMinRegionPoints) return std::nullopt;
  // Each point takes two tokens after the count: a count beyond them is a
  // lie, refused before any point is read.
  if (static_cast<unsigned long>(*count) > (tokens.size() - 1) / 2) return std::nullopt;
  std::vector<POINT> points;
  points.reserve(static_cast<std::size_t>(*count));
  for (long i = 0; i < *count; ++i) {
    std::optional<long> x = ParseCoordinate(tokens[1 + 2 * i]);
    std::optional<long> y = ParseCoordinate(tokens[2 + 2 * i]);
    if (!x || !y) return std::nullopt;
    points.push_back(POINT{static_cast<LONG>(*x), static_cast<LONG>(*y)});
  }
  return points;
}

std::optional<POINT> ParseLocationText(std::string_view text) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::optional<long> x = ParseCoordinate(TrimBlanks(text.substr(0, comma)));
  std::optional<long> y = ParseCoordinate(TrimBlanks(text.substr(comma + 1)));
  if (!x || !y) return std::nullopt;
  return POINT{static_cast<LONG>(*x), static_cast<LONG>(*y)};
}

}  // namespace homebase::autoprompt
