// Reading linkexec's command line.
#include "printing/toolbox/linkexec/link_reference.h"

#include <string>

#include "printing/common/cs_strings.h"

namespace {

// Reads the command line from left to right: the option is cut off, the remainder upper-cased, and
// two splits at a blank yield the link token, the model and the rest. The token's first character
// must be one of these letters.
constexpr const char* kLetters = "DHPRSTVX";

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The text up to the first blank, and what follows that one blank.
void SplitAtBlank(const std::string& text, std::string* first, std::string* after) {
  const std::size_t blank = text.find(' ');
  *first = text.substr(0, blank);
  *after = blank == std::string::npos ? std::string() : text.substr(blank + 1);
}

}  // namespace

bool ParseLinkReference(const std::string& line, LinkReference* out, std::string* diagnostic) {
  diagnostic->clear();
  if (line.empty()) return false;
  std::string text = line;
  // "-dD12" keeps its "-d", so its token starts with "-" and is refused as an unsupported letter.
  if (text.rfind("-d", 0) == 0 && (text.size() == 2 || text[2] == ' ')) text.erase(0, text.size() == 2 ? 2 : 3);
  if (text.empty()) return false;
  text = Upper(text);
  std::string token, after;
  SplitAtBlank(text, &token, &after);
  if (token.empty() || std::string(kLetters).find(token[0]) == std::string::npos) {
    *diagnostic = token + "- Unsupported Tessik component\n";
    return false;
  }
  out->letter = token[0];
  out->linkText = token.substr(1);
  const std::u16string wide(out->linkText.begin(), out->linkText.end());
  out->link = CSiTexttoint(wide.c_str());
  // "D12" alone fails here with an empty diagnostic, although letter and link are already set in
  // `out`.
  if (text.find(' ') == std::string::npos) return false;
  SplitAtBlank(after, &out->modelToken, &out->rest);
  return true;
}
