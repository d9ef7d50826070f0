/*
 * Converts text between UTF-16 and 8-bit code pages with iconv, behind two Win32 calls. Either
 * call checks its arguments, turns the code page into an iconv name, opens a Converter and runs
 * the whole input through Convert, whose callback decides what becomes of text that cannot be
 * converted. Deliver then measures or copies the result. The converted text is complete in memory
 * before the output size matters, so a size query does the same work as the real call.
 */
#include "platform/kernel/code_page_conversion.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"

namespace lumaro {
namespace {

constexpr DWORD kNoUnicodeTranslation = 1113;  // ERROR_NO_UNICODE_TRANSLATION

// The C library's name of a Windows code page; empty for one it has no table of.
std::string IconvName(UINT code_page) {
  // Resolved first, so that the root's own page goes through the same table as a page given by
  // number.
  if (code_page == CP_ACP) code_page = GetACP();
  switch (code_page) {
    case 1252: return "CP1252";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case CP_UTF8: return "UTF-8";
    // The empty name makes both callers fail with ERROR_INVALID_PARAMETER before a descriptor is
    // opened.
    default: return {};
  }
}

// One conversion descriptor, closed with the object.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  // A copy would close the same descriptor twice.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  // iconv_open reports failure as -1, not null, and does not throw: test this before the
  // descriptor is used.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Converts `in` whole; a unit the target cannot hold (or the source does not
// form) is handed to `bad`, which appends its stand-in and answers how many
// input bytes to pass over, or 0 to fail.
template <typename Bad>
bool Convert(const Converter& c, const std::string& in, std::string& out, Bad bad) {
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  char buffer[256];
  while (left > 0) {
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    std::size_t r = iconv(c.get(), &src, &left, &dst, &room);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (r != static_cast<std::size_t>(-1)) continue;
    // Just the buffer was full; src and left have moved on, so the next pass resumes there.
    if (errno == E2BIG) continue;
    std::size_t skip = bad(src, left, out);
    // A skip beyond `left` would wrap the unsigned count around.
    if (skip == 0 || skip > left) return false;
    src += skip;
    left -= skip;
    // Puts the descriptor back in its initial state, since the input was moved by hand.
    iconv(c.get(), nullptr, nullptr, nullptr, nullptr);
  }
  // A last call without input collects closing bytes that a stateful encoding may still owe.
  char* dst = buffer;
  std::size_t room = sizeof buffer;
  iconv(c.get(), nullptr, nullptr, &dst, &room);
  out.append(buffer, static_cast<std::size_t>(dst - buffer));
  return true;
}

// `size` is in bytes, `out_size` and the answer in units. Six bytes with a unit of 2 answer 3 for
// an out_size of 0 or 3, but fail for 2 with nothing copied.
int Deliver(const char* bytes, std::size_t size, std::size_t unit, void* out, int out_size) {
  int units = static_cast<int>(size / unit);
  if (out_size == 0) return units;
  if (units > out_size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, bytes, size);
  return units;
}

}  // namespace
}  // namespace lumaro

int WideCharToMultiByte(UINT code_page, DWORD, LPCWSTR text, int count, LPSTR out, int out_size,
                        LPCSTR default_char, LPBOOL used_default) {
  using namespace lumaro;
  // Cleared before the checks, so a call refused for its arguments leaves no stale value.
  if (used_default) *used_default = FALSE;
  std::string name = IconvName(code_page);
  if (!text || count < -1 || count == 0 || out_size < 0 || (out_size > 0 && !out) || name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminator is converted and counted too: "AB" makes 3 units.
  std::size_t units = count == -1 ? std::char_traits<char16_t>::length(text) + 1 : static_cast<std::size_t>(count);
  std::string in;
  in.reserve(units * 2);
  // Low byte first, whatever the host's byte order, to match "UTF-16LE": 0x20AC becomes AC 20.
  for (std::size_t i = 0; i < units; ++i) {
    in += static_cast<char>(text[i] & 0xFF);
    in += static_cast<char>(text[i] >> 8);
  }
  Converter c(name, "UTF-16LE");
  if (!c.ok()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string stand_in = default_char && *default_char ? std::string(default_char, 1) : std::string("?");
  std::string result;
  bool ok = Convert(c, in, result, [&](const char* at, std::size_t left, std::string& o) -> std::size_t {
    o += stand_in;
    if (used_default) *used_default = TRUE;
    // A whole surrogate pair stands for one character.
    auto unit = [&](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(at[k]) | (static_cast<unsigned char>(at[k + 1]) << 8)); };
    if (left >= 4 && unit(0) >= 0xD800 && unit(0) < 0xDC00 && unit(2) >= 0xDC00 && unit(2) < 0xE000) return 4;
    return left >= 2 ? 2 : left;
  });
  if (!ok) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Deliver(result.data(), result.size(), 1, out, out_size);
}

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int count, LPWSTR out, int out_size) {
  using namespace lumaro;
  std::string name = IconvName(code_page);
  if (!text || count < -1 || count == 0 || out_size < 0 || (out_size > 0 && !out) || name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string in = count == -1 ? std::string(text, std::strlen(text) + 1) : std::string(text, static_cast<std::size_t>(count));
  // The byte order is named because plain "UTF-16" may put a byte order mark in front.
  Converter c("UTF-16LE", name);
  if (!c.ok()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string result;
  bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  bool ok = Convert(c, in, result, [&](const char*, std::size_t, std::string& o) -> std::size_t {
    // 0 makes Convert stop, which ends below in kNoUnicodeTranslation.
    if (strict) return 0;
    // Two bytes, 3F 00, form one UTF-16LE unit; the result must keep an even length.
    o += '?';
    o += '\0';
    // Passes over one byte, so the byte after a bad one is tried afresh as the start of a
    // character.
    return 1;
  });
  if (!ok) {
    SetLastError(strict ? kNoUnicodeTranslation : ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string wide(result.size() / 2, u'\0');
  for (std::size_t i = 0; i < wide.size(); ++i)
    wide[i] = static_cast<char16_t>(static_cast<unsigned char>(result[2 * i]) |
                                    (static_cast<unsigned char>(result[2 * i + 1]) << 8));
  return Deliver(reinterpret_cast<const char*>(wide.data()), wide.size() * 2, 2, out, out_size);
}
