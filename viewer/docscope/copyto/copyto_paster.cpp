// The picture handed to another program: the method chosen, the paste,
// the drop and the command line.
#include "viewer/docscope/copyto/copyto_paster.h"

#include <utility>

#include "viewer/docscope/copyto/program_start.h"

namespace docscope {

CCopyToPaster::CCopyToPaster(std::string ini_path) : m_sIniPath(std::move(ini_path)) {}

CCopyToPaster::~CCopyToPaster() = default;

BOOL CCopyToPaster::HandOver(HWND, const std::string&) { return FALSE; }

HWND CCopyToPaster::StartProgram(const std::string& program_path) {
  return StartProgramWindow(program_path, m_sIniPath);
}

LONG CCopyToPaster::ChooseMethod(HWND, const std::string&) { return kMethodNone; }
BOOL CCopyToPaster::Paste(HWND) { return FALSE; }
BOOL CCopyToPaster::Drop(HWND, const std::string&) { return FALSE; }
BOOL CCopyToPaster::StartWithFile(HWND, const std::string&) { return FALSE; }
BOOL CCopyToPaster::WaitForPaste() { return FALSE; }

}  // namespace docscope
