// The summary of the answers: "summary.txt" written from the template
// "summary.ini" of the data directory. Section "common" comes first, then
// the one the answers choose; each takes keys "1", "2", ... up to an empty
// value or "EOS", and each value's first comma-separated field, its macros
// expanded, makes one line ended by CR LF.
#include <cstdio>
#include <cstring>
#include <string>

#include "devgate/devgate_utils.h"
#include "fax/control/faxprimer/fax_setup_data.h"
#include "fax/control/faxprimer/resource_ids.h"
#include "uikit/widgetlib/record_fields.h"

namespace faxprimer {
namespace {

constexpr int kLineMax = 256;
constexpr int kParmRingsToAnswer = 15, kParmRingsWithMachine = 16;

// The record and module the macro function reads while a summary is written:
// the expander's callback carries no context of its own.
const CFaxSetupData* summary_data = nullptr;
HMODULE summary_texts{};

CString Text(UINT id) {
  char text[kLineMax] = "";
  LoadString(summary_texts, id, text, sizeof text);
  return text;
}

CString OrNotSpecified(const CString& value) { return value.IsEmpty() ? Text(kStrNotSpecified) : value; }

int Answer(const CString& value, LPSTR out, int size) {
  std::snprintf(out, static_cast<std::size_t>(size), "%s", static_cast<LPCSTR>(value));
  return static_cast<int>(std::strlen(out));
}

int WizardMacro(LPCSTR name, LPSTR out, int size) {
  const CFaxSetupData& d = *summary_data;
  auto is = [name](LPCSTR macro) { return lstrcmpi(name, macro) == 0; };
  if (is("faxnum")) return Answer(OrNotSpecified(d.m_strFaxNumber), out, size);
  if (is("voicenum")) return Answer(OrNotSpecified(d.m_strVoiceNumber), out, size);
  if (is("name")) return Answer(OrNotSpecified(d.m_strName), out, size);
  if (is("company")) return Answer(OrNotSpecified(d.m_strCompany), out, size);
  if (is("rings_to_answer")) {
    CString rings;
    rings.Format("%ld", static_cast<long>(d.m_nRingsToAnswer));
    return Answer(d.m_nRingsToAnswer == 0 ? Text(kStrNotSpecified) : rings, out, size);
  }
  if (is("distinct_type")) {
    static constexpr UINT kNames[4] = {kStrSingle, kStrDouble, kStrTriple, kStrDoubleAndTriple};
    // Another index has no text, and the built-in macros have none either.
    if (d.m_nRingPattern < 0 || d.m_nRingPattern >= 4) return 0;
    return Answer(Text(kNames[d.m_nRingPattern]), out, size);
  }
  if (is("blank_line")) return Answer(" ", out, size);
  return 0;
}

WORD Parameter(VdiClient client, int number) {
  WORD value = 0;
  if (client) vdiParmGetInt(client, number, &value);
  return value;
}

}  // namespace

void CFaxSetupData::WriteSummary(HMODULE resources) {
  WORD with_machine = Parameter(m_client, kParmRingsWithMachine);
  WORD rings = Parameter(m_client, kParmRingsToAnswer);
  const char* section;
  if (m_bDistinctiveRing) {
    section = m_bPCModem ? "summary1" : "summary2";
    m_nRingsToAnswer = rings;
    m_bAutoAnswer = TRUE;
  } else if (m_bSeparateLine) {
    section = m_bPCModem ? "summary3" : "summary4";
    m_nRingsToAnswer = rings;
    m_bAutoAnswer = TRUE;
  } else if (m_bAnsweringMachine) {
    section = m_bPCModem ? "summary5" : "summary6";
    m_nRingsToAnswer = with_machine;
    m_bAutoAnswer = TRUE;
  } else {
    section = m_bPCModem ? "summary7" : "summary8";
    m_nRingsToAnswer = rings;
    m_bAutoAnswer = FALSE;
  }
  InitIntlDateTimeStd(resources, kDateNames);
  // Without a data directory there is no place for the summary: never a
  // file at a drive's root.
  if (m_strDataDir.IsEmpty()) return;
  CString summary = m_strDataDir + "\\summary.txt";
  CString templ = m_strDataDir + "\\summary.ini";
  HANDLE file = CreateFile(summary, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY, HANDLE{});
  if (file == INVALID_HANDLE_VALUE) return;
  summary_data = this;
  summary_texts = resources;
  for (const char* name : {"common", section}) {
    for (int key = 1;; ++key) {
      char line[kLineMax + 1] = "";
      GetPrivateProfileString(name, std::to_string(key).c_str(), "", line, sizeof line, templ);
      if (!line[0] || lstrcmpi(line, "EOS") == 0) break;
      ExpandFieldInPlace(line, sizeof line, 0, WizardMacro);
      std::string out = std::string(line) + "\r\n";
      DWORD written = 0;
      WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    }
  }
  summary_data = nullptr;
  CloseHandle(file);
}

}  // namespace faxprimer
