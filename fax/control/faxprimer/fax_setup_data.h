// CFaxSetupData: the wizard's answers. Loaded at the start from the product
// INI, the device and the Windows registration; summarised into
// "summary.txt" when the test page opens; stored at Finish in the product
// INI, the device data file, the device's management objects and the
// registry flag `SendFaxDataToDevice`.
#pragma once

#include "devgate/devgate.h"
#include "platform/framework/afxwin.h"

namespace faxprimer {

// Ring pattern index (0-4) to the device's value of object 51.
inline constexpr DWORD kRingPatterns[5] = {1, 2, 4, 6, 7};
inline constexpr int kAllRingsIndex = 4;

class CFaxSetupData {
 public:
  LONG m_lDevID = 0;
  CString m_strDeviceFile;  // "<DataDir>\QXLM_REG.INI"; empty while DataDir is unreadable
  int m_nRingPattern = 0;
  CString m_strDataDir;
  VdiClient m_client = 0;
  DWORD m_registration = 0;
  BOOL m_bDistinctiveRing = FALSE;
  BOOL m_bSeparateLine = TRUE;
  BOOL m_bAnsweringMachine = FALSE;
  BOOL m_bPCModem = FALSE;
  CString m_strFaxNumber, m_strVoiceNumber, m_strName, m_strCompany;
  LONG m_nRingsToAnswer = 1;
  BOOL m_bAutoAnswer = TRUE;
  CString m_strProdIni;
  CString m_strProgramDir;
  BOOL m_bOutsideLineOffered = FALSE;
  BOOL m_bOutsideLine = FALSE;

  // Both handles given and the device talking to the PC.
  bool Reachable() const;
  void Load();
  // Chooses the summary section, sets rings to answer and auto answer, and
  // writes "summary.txt" from "summary.ini" of the data directory, with the
  // texts of `resources`.
  void WriteSummary(HMODULE resources);
  void SendFaxDataToDevice();

  // Both numbers given and equal once everything but the digits is removed.
  bool NumbersMatch() const;

 private:
  void BuildPaths();
  CString SetupValue(LPCSTR key) const;
  BOOL SetupBool(LPCSTR key, BOOL default_value) const;
  void WriteSetup(LPCSTR key, LPCSTR value) const;
  void WriteDeviceFile(LPCSTR key, LPCSTR value) const;
  // A text object read into 257 zeroed bytes; empty when the read fails.
  CString ReadTextObject(DWORD index) const;
  bool ReadObject(DWORD index, void* value, DWORD size) const;
  void WriteTextObject(DWORD index, const CString& text, int max_length) const;
  void WriteObject(DWORD index, BYTE type, DWORD value, DWORD size) const;
};

// Booleans of the INI files by their first character: "0", "F", "N" false,
// "1", "T", "Y" true, case-insensitive; anything else the default.
BOOL IniBool(LPCSTR text, BOOL default_value);

}  // namespace faxprimer
