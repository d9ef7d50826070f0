/*
 * Prepares what alertbox displays for an alert code. LoadAlertTexts beeps, fetches the two UTF-16
 * strings chosen by the code's low byte and converts them with ToCodePage. The caller passes the
 * code page, normally from MessageBoxCodePage, which follows the stored language.
 */
#include "printing/ui/alertmon/alert_texts.h"

#include "printing/common/per_cis.h"
#include "printing/ui/alertmon/alert_code.h"
#include "printing/ui/alertmon/mon_handle.h"

namespace alertmon {
namespace {

constexpr UINT kMessageBase = 0x400;
constexpr UINT kHeadlineBase = 0x500;
constexpr std::size_t kAlertTextLimit = 255;
constexpr std::size_t kLanguageLimit = 16;

// Only `a` is folded to upper case, and only a to z, so `b` must be given in capitals.
bool SameLetters(const std::u16string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char16_t c = a[i] >= u'a' && a[i] <= u'z' ? static_cast<char16_t>(a[i] - 0x20) : a[i];
    if (c != static_cast<char16_t>(b[i])) return false;
  }
  return i == a.size() && b[i] == 0;
}

void AlertBeep() {
  // A missing entry counts as 1; any other value than 1 is silent.
  if (GetPrivateProfileInt("QXL05", "audio", 1, kStoreFile) == 1) MessageBeep(0);
}

}  // namespace

UINT MessageBoxCodePage() {
  std::int32_t error = 0;
  PerMachine machine(&error);
  char16_t language[kLanguageLimit + 1] = u"ENU";
  if (error != 0 || machine.RetrieveStr(u"Language", language, kLanguageLimit + 1) != 0)
    CopyLimited(language, u"ENU", kLanguageLimit);
  std::u16string value = language;
  if (SameLetters(value, "KOR")) return 949;
  if (SameLetters(value, "CHT")) return 950;
  if (SameLetters(value, "CHS")) return 936;
  return CP_ACP;
}

std::string ToCodePage(const std::u16string& text, UINT code_page, std::size_t limit) {
  // Character by character, so the cut never falls inside a double-byte
  // character (or a surrogate pair's character).
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // A surrogate pair is converted as one unit; its halves have no meaning alone.
    std::size_t units = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() ? 2 : 1;
    char bytes[8];
    int n = WideCharToMultiByte(code_page, 0, text.data() + i, static_cast<int>(units), bytes, sizeof bytes, nullptr,
                                nullptr);
    if (n <= 0) break;
    // With 253 bytes held and a limit of 254, a two-byte character no longer fits, and the text
    // ends at 253.
    if (out.size() + static_cast<std::size_t>(n) > limit) break;
    out.append(bytes, static_cast<std::size_t>(n));
    i += units;
  }
  return out;
}

bool LoadAlertTexts(std::uint32_t code, UINT code_page, AlertTexts& texts) {
  std::uint32_t cleared = Cleared(code);
  // The beep comes before the lookup, so it sounds even when the message is missing. An empty
  // headline, unlike an empty message, is accepted.
  AlertBeep();
  std::u16string message = ResourceString(kMessageBase + IndexOf(cleared), kAlertTextLimit);
  if (message.empty()) return false;
  texts.headline = ToCodePage(ResourceString(kHeadlineBase + IndexOf(cleared), kAlertTextLimit), code_page);
  texts.message = ToCodePage(message, code_page);
  texts.button_style = ButtonStyleOf(cleared);
  return true;
}

}  // namespace alertmon
