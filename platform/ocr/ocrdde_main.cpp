// The stand-in default OCR program "ocrdde.exe": a DDE server of service
// "IRIS", topic "IOCR". Each execute string is logged in order in
// <root>/ocr/ocrdde.log; "[OUTPUT](<path>,NEW|APPEND)" names the document,
// each "[SCAN]" writes a line naming the last "[INPUT](<path>)" into it, and
// "[ENDAPPLICATION]" ends the program. <root>/ocr/ocrdde.ini scripts it:
//   refuse                  refuse every connection
//   notprocessed=<prefix>   answer "not processed" to commands starting so
//   hang=<prefix>           never answer such a command
//   exit=<prefix>           end the process on such a command
#include <strings.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/dde/ddeml.h"
#include "platform/kernel/paths.h"
#include "platform/ocr/ocr_files.h"
#include "platform/ocr/stand_in_script.h"
#include "platform/windows.h"

namespace {

struct Program {
  DWORD instance = 0;
  std::map<std::string, std::string> script;
  std::string input;
  std::string output;  // a Windows path
};
Program program;

bool Starts(const std::string& command, const char* key) {
  auto it = program.script.find(key);
  return it != program.script.end() && !it->second.empty() && command.rfind(it->second, 0) == 0;
}

// The text between "(" and the closing ")".
std::string Argument(const std::string& command) {
  auto open = command.find('('), close = command.rfind(')');
  return open == std::string::npos || close == std::string::npos || close < open
             ? std::string()
             : command.substr(open + 1, close - open - 1);
}

void Carry(const std::string& command) {
  if (command.rfind("[INPUT]", 0) == 0) program.input = Argument(command);
  if (command.rfind("[OUTPUT]", 0) == 0) {
    std::string arg = Argument(command);
    auto comma = arg.rfind(',');
    program.output = arg.substr(0, comma);
    if (comma != std::string::npos && arg.substr(comma + 1) == "NEW")
      std::ofstream(lumaro::HostPathOf(program.output), std::ios::trunc);
  }
  if (command == "[SCAN]" && !program.output.empty())
    std::ofstream(lumaro::HostPathOf(program.output), std::ios::app) << "Recognised text of " << program.input << "\r\n";
  if (command == "[ENDAPPLICATION]") PostQuitMessage(0);
}

HDDEDATA Execute(HDDEDATA data) {
  DWORD size = DdeGetData(data, nullptr, 0, 0);
  std::string command(size, '\0');
  DdeGetData(data, reinterpret_cast<LPBYTE>(command.data()), size, 0);
  command.resize(command.find('\0') == std::string::npos ? command.size() : command.find('\0'));
  lumaro::ocr::AppendOcrLog("ocrdde.log", command);
  if (Starts(command, "exit")) _exit(3);
  if (Starts(command, "hang")) Sleep(0x7FFFFFFF);
  if (Starts(command, "notprocessed")) return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(DDE_FNOTPROCESSED));
  Carry(command);
  return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(DDE_FACK));
}

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  if (type == XTYP_CONNECT) {
    char name[16] = "";
    DdeQueryString(program.instance, topic, name, sizeof name, CP_WINANSI);
    bool accept = !program.script.count("refuse") && strcasecmp(name, "IOCR") == 0;
    return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(accept ? 1 : 0));
  }
  if (type == XTYP_EXECUTE) return Execute(data);
  return nullptr;
}

}  // namespace

int main() {
  program.script = lumaro::ocr::ReadStandInScript("ocrdde.ini");
  if (DdeInitialize(&program.instance, Callback, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR) return 1;
  HSZ service = DdeCreateStringHandle(program.instance, "IRIS", CP_WINANSI);
  if (!DdeNameService(program.instance, service, nullptr, DNS_REGISTER)) return 1;
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  DdeNameService(program.instance, service, nullptr, DNS_UNREGISTER);
  DdeFreeStringHandle(program.instance, service);
  DdeUninitialize(program.instance);
  return 0;
}
