#include "printing/render/bandmill/text_characters.h"

#include "platform/kernel/code_page_conversion.h"
#include "platform/kernel/codepage.h"
#include "printing/render/bandmill/glyph_code_cache.h"
#include "printing/render/bandmill/glyph_source.h"

namespace bandmill {
namespace {

constexpr UINT kShiftJis = 932;
constexpr BYTE kShiftJisCharSet = 128;

// The character a code stands for. Byte codes and the double-byte codes of a
// font of the root's own double-byte set decode with the root's code page;
// another set's double-byte codes have no table here and draw the font's
// default character.
char16_t CharacterOf(std::uint16_t code, const RBPHYSFONT& font, UINT codePage) {
  if ((font.fontType & kWideCodeFont) != 0 || code < 0x80) return static_cast<char16_t>(code);
  if (code > 0xFF && !(codePage == kShiftJis && font.logical.lfCharSet == kShiftJisCharSet)) {
    return static_cast<char16_t>(font.defaultChar);
  }
  char bytes[2];
  int n = 0;
  if (code > 0xFF) bytes[n++] = static_cast<char>(code >> 8);
  bytes[n++] = static_cast<char>(code & 0xFF);
  char16_t out[2] = {};
  return MultiByteToWideChar(CP_ACP, 0, bytes, n, out, 2) == 1 ? out[0] : static_cast<char16_t>(font.defaultChar);
}

// The drawing mode's justification: every character takes the character
// extra, the break character the break extra and, while the running error
// runs out, one pixel of the remainder.
std::int32_t Justified(std::int32_t advance, bool isBreak, DRAWMODE* mode) {
  if (mode == nullptr) return advance;
  advance += mode->CharExtra;
  if (!isBreak) return advance;
  advance += mode->BreakExtra;
  if (mode->BreakRem > 0 && mode->BreakCount > 0) {
    mode->BreakErr = static_cast<std::int16_t>(mode->BreakErr - mode->BreakRem);
    if (mode->BreakErr <= 0) {
      ++advance;
      mode->BreakErr = static_cast<std::int16_t>(mode->BreakErr + mode->BreakCount);
    }
  }
  return advance;
}

}  // namespace

std::vector<TextCharacter> ReadTextCharacters(const char* string, int count, const RBPHYSFONT& font,
                                              GlyphCodeCache& cache, const std::int16_t* widths, DRAWMODE* mode,
                                              FontGlyphSource& source) {
  std::vector<TextCharacter> out;
  if (string == nullptr || count <= 0) return out;
  const bool wide = (font.fontType & kWideCodeFont) != 0;
  const UINT codePage = wide ? 0 : GetACP();
  const auto* units = reinterpret_cast<const std::uint8_t*>(string);
  const int codes = wide ? count / 2 : count;
  out.reserve(static_cast<std::size_t>(codes));
  for (int i = 0; i < codes; ++i) {
    TextCharacter c;
    c.code = wide ? static_cast<std::uint16_t>(units[2 * i] | units[2 * i + 1] << 8) : units[i];
    const std::uint16_t first = c.code;
    std::int32_t given = widths != nullptr ? widths[i] : 0;
    if (!wide && cache.IsLeadByte(static_cast<std::uint8_t>(c.code)) != 0 && i + 1 < codes) {
      c.code = static_cast<std::uint16_t>(c.code << 8 | units[i + 1]);
      if (widths != nullptr) given += widths[i + 1];
      ++i;
    }
    c.character = CharacterOf(c.code, font, codePage);
    const bool inRange = first >= font.firstChar && first <= font.lastChar;
    const bool blank = wide ? c.code == font.breakChar || c.code == font.defaultChar
                            : cache.IsBlank(c.code, font.logical.lfCharSet) != 0;
    c.drawn = inRange && !blank;
    c.advance = widths != nullptr ? given : Justified(source.Advance(c.character), c.code == font.breakChar, mode);
    out.push_back(c);
  }
  return out;
}

std::int32_t TextWidth(const std::vector<TextCharacter>& characters) {
  std::int32_t width = 0;
  for (const TextCharacter& c : characters) {
    const std::int32_t next = width + c.advance;
    if (next < INT16_MIN || next > INT16_MAX) break;
    width = next;
  }
  return width;
}

}  // namespace bandmill
