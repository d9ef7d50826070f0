#include "uikit/guidelink/link_actions.h"

#include <cstdlib>

#include "uikit/guidelink/guidelink.h"
#include "uikit/guidelink/link_errors.h"
#include "uikit/guidelink/link_macros.h"
#include "uikit/guidelink/link_programs.h"

namespace guidelink {
namespace {

constexpr std::size_t kLanguageMax = 7;

std::string Upper(const std::string& text) { return lumaro::UpperString(text); }

std::string HelpDirectory() { return EnvironmentValue("HelpDir", true); }

// "<help directory>\QXL<language><type>.hlp", with ">" and the window.
std::string HelpFile(const LinkRecord& record, bool with_window) {
  std::string language = EnvironmentValue("Language", false).substr(0, kLanguageMax);
  if (language.empty()) language = "ENU";
  std::string file = HelpDirectory() + "\\QXL" + language + record.Field(3).text + ".hlp";
  std::string window = record.Field(5).text;
  if (with_window && !window.empty()) file += ">" + window;
  return file;
}

bool Help(const LinkRecord& record, DWORD link_id, HWND owner, LinkFailure* failure) {
  UINT command = static_cast<UINT>(std::strtoul(record.Field(4).text.c_str(), nullptr, 10));
  if (command == 0) command = HELP_CONTEXT;
  std::string directory = HelpDirectory();
  if (!DirectoryExists(directory)) return *failure = {kErrorHelpDirectory, directory}, false;
  std::string file = HelpFile(record, true);
  if (!WinHelp(owner, file.c_str(), command, link_id)) return *failure = {kErrorHelp, file}, false;
  return true;
}

// "WE": the program with the device and link, not waited for.
bool Run(const LinkRecord& record, DWORD link_id, DWORD device_id, LinkFailure* failure) {
  LinkField program = record.Field(3), arguments = record.Field(4);
  std::string line = QuotedProgram(program.text) + " -d" + std::to_string(device_id) + " -l" +
                     std::to_string(link_id) + " " + arguments.text;
  if (program.cut || arguments.cut || !StartLinkProgram(program.text, line, false))
    return *failure = {kErrorRun, line}, false;
  return true;
}

// "WX": the program, once the user has made it exist; Cancel is the user's
// own choice, no failure.
bool RunWhenThere(const LinkRecord& record, LinkFailure* failure) {
  LinkField program = record.Field(3), arguments = record.Field(4);
  while (!FileExists(program.text)) {
    std::string prompt = FillOne(OwnString(kRetryPromptString), program.text);
    if (MessageBox(GetFocus(), prompt.c_str(), OwnString(kTitleString).c_str(), MB_OKCANCEL) == IDCANCEL) return true;
  }
  std::string line = QuotedProgram(program.text) + " " + arguments.text;
  if (program.cut || arguments.cut || !StartLinkProgram(program.text, line, false))
    return *failure = {kErrorRunWhenThere, line}, false;
  return true;
}

// "WB": the program from its own directory, waited for; the caller's working
// directory is given back afterwards, as every later relative path of the
// caller depends on it.
bool RunAndWait(const LinkRecord& record, LinkFailure* failure) {
  LinkField program = record.Field(3), arguments = record.Field(4);
  std::string line = QuotedProgram(program.text) + " " + arguments.text;
  char previous[MAX_PATH] = "";
  GetCurrentDirectory(sizeof previous, previous);
  std::string directory = DirectoryWithoutDrive(program.text);
  if (!directory.empty()) SetCurrentDirectory(directory.c_str());
  bool started = !program.cut && !arguments.cut && StartLinkProgram(program.text, line, true);
  if (previous[0]) SetCurrentDirectory(previous);
  if (!started) return *failure = {kErrorRunWhenThere, line}, false;
  return true;
}

// "TD": a library that cannot be loaded is a failure as much as a missing
// entry point or one that answers 0.
bool CallLibrary(const LinkRecord& record, DWORD link_id, DWORD device_id, LinkFailure* failure) {
  std::string target = record.Field(3).text;
  HMODULE library = LoadLibrary(target.c_str());
  BOOL done = FALSE;
  if (library) {
    if (auto entry = reinterpret_cast<NEBROEntryPointProc>(GetProcAddress(library, "NEBROEntryPoint")))
      done = entry(link_id, device_id);
    FreeLibrary(library);
  }
  if (!done) return *failure = {kErrorLibrary, target}, false;
  return true;
}

bool Shell(const LinkRecord& record, HWND owner, LinkFailure* failure) {
  std::string target = record.Field(3).text, verb = record.Field(4).text;
  if (verb.empty()) verb = "open";
  std::string directory = DirectoryPart(target);
  HINSTANCE result = ShellExecute(owner, verb.c_str(), target.c_str(), nullptr,
                                  directory.empty() ? nullptr : directory.c_str(), SW_SHOWNORMAL);
  if (result.Value() <= 32) return *failure = {kErrorShell, target}, false;
  return true;
}

}  // namespace

int HelpTypeOf(const std::string& target) {
  static const char* const kTypes[] = {"RF", "TS", "TK", "DR", "CS", "TU"};
  std::string upper = Upper(target);
  for (int i = 0; i < 6; ++i)
    if (upper == kTypes[i]) return i + 1;
  return 0;
}

bool CarryOutLink(const LinkRecord& record, DWORD link_id, DWORD device_id, HWND owner, LinkFailure* failure) {
  std::string type = Upper(record.Field(2).text);
  if (type == "WH") return Help(record, link_id, owner, failure);
  if (type == "WE") return Run(record, link_id, device_id, failure);
  if (type == "WX") return RunWhenThere(record, failure);
  if (type == "WB") return RunAndWait(record, failure);
  if (type == "TD") return CallLibrary(record, link_id, device_id, failure);
  if (type == "SE") return Shell(record, owner, failure);
  *failure = {kErrorType, record.Field(2).text};
  return false;
}

bool PreTestLink(const LinkRecord& record) {
  std::string type = Upper(record.Field(2).text);
  std::string target = record.Field(3).text;
  if (type == "WH") return DirectoryExists(HelpDirectory()) && FileExists(HelpFile(record, false));
  if (type == "WE" || type == "WX" || type == "TD") return FileExists(target);
  if (type == "SE") {
    char program[MAX_PATH] = "";
    std::string directory = DirectoryPart(target);
    return FindExecutable(target.c_str(), directory.empty() ? nullptr : directory.c_str(), program).Value() > 32;
  }
  return false;  // "WB" and any other type
}

}  // namespace guidelink
