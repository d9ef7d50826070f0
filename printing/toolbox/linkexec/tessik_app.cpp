// linkexec's start-up and its reading of the link reference.
#include "printing/toolbox/linkexec/tessik_app.h"

#include "platform/kernel/debug_output.h"
#include "platform/kernel/paths.h"
#include "printing/common/cs_strings.h"
#include "printing/toolbox/linkexec/link_sections.h"

// Sets up the profile path, reads the command line and launches at most one link before the
// program ends. The profile must be named first, because both the parsing and Launch read from it;
// m_pszProfileName points into profile_, which must therefore stay unchanged. ParseCommandLine
// leaves the reference, model and section in members for Launch.
BOOL CTessikApp::InitInstance() {
  char directory[288] = {};
  GetSystemDirectory(directory, sizeof directory);
  profile_ = std::string(directory) + "\\linkexec.INI";
  m_pszProfileName = profile_.c_str();
  diagnostics_ = 1;
  Diagnostic(std::string("Tessik cmd line: ") + (m_lpCmdLine ? m_lpCmdLine : "") + "\n");
  if (ParseCommandLine()) Launch();
  return FALSE;  // no window: the program ends
}

void CTessikApp::Diagnostic(const std::string& text) {
  if (diagnostics_ != 0) OutputDebugString(text.c_str());
}

bool CTessikApp::ParseCommandLine() {
  std::string diagnostic;
  if (!ParseLinkReference(m_lpCmdLine ? m_lpCmdLine : "", &reference_, &diagnostic)) {
    if (!diagnostic.empty()) Diagnostic(diagnostic);
    return false;
  }
  const std::string stored = GetProfileString(kDefaultsSection, kPrinterSectionKey, kDefaultPrinterSection).Str();
  if (reference_.modelToken == "-1") {
    model_ = 0;
    section_ = stored;
  } else {
    const std::u16string wide(reference_.modelToken.begin(), reference_.modelToken.end());
    model_ = CSiTexttoint(wide.c_str());
    const char* section = SectionOfModel(model_);
    // Returns before the write below, so an unknown model leaves "Defaults" as it was.
    if (section == nullptr) return false;
    section_ = section;
  }
  // With nothing stored, `stored` is the Heron section, so choosing model 14 writes nothing.
  if (section_ != stored) WriteProfileString(kDefaultsSection, kPrinterSectionKey, section_.c_str());
  return true;
}
