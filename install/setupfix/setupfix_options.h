// The fix-up program's options: the command line split into tokens, and
// the option table that fills the option record.
#pragma once

#include <string>
#include <vector>

namespace setupfix {

// Each text option holds at most 259 characters (a 260-character field).
inline constexpr std::size_t kMaxOption = 259;

struct SetupfixOptions {
  std::string from = "C:\\Program Files\\Corvatek\\QX Lumaro Series A NT\\Bin\\Shortcut to homebase.exe.lnk";
  std::string to = "C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\Startup\\X.lnk";
  std::string service = "DOT4";
  std::string printer;     // none: no printer is waited for
  std::string reg;         // none: no second command line
  std::string delete_value;  // "key\value" below HKEY_LOCAL_MACHINE; none: nothing deleted
};

// Splits at white space (blanks, tabs, line ends); a double quote starts or
// ends a part in which white space belongs to the token, and is removed.
// An unterminated quote makes the rest of the line one token.
std::vector<std::string> TokenizeCommandLine(const std::string& line);

// Reads "-from", "-to", "-service", "-printer", "-reg" and "-delete" (words
// compared regardless of case), each followed by its argument. The first
// token that is no option ends the reading; an option without an argument,
// or with one longer than its field, keeps the value it had.
void ApplyOptions(const std::vector<std::string>& tokens, SetupfixOptions& options);

}  // namespace setupfix
