// The send-fax dialog's results as the fax library reads them: the cover
// page's texts, the recipients' strings and records, and a recipient's
// cover page drawn through markup.
#include <cstdio>
#include <cstring>

#include "fax/addressbook/dialcard.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/recipient_info.h"
#include "fax/addressbook/send_fax_dialog.h"
#include "fax/addressbook/send_fax_texts.h"
#include "platform/base/byte_order.h"

namespace dialcard {
namespace {

constexpr std::size_t kSetupValueSize = 129;
constexpr std::size_t kFaxCutFrom = 8;  // the ",,,," is looked for from the ninth character

enum CoverText { kCoverName, kCoverSubject, kCoverNote };

// Serves the three text getters with one protocol: a null buffer asks for the size, any other
// buffer is filled and 0 returned. A cover that is off or was never created also gives 0, so a
// size of 0 means there is no text to fetch.
int CoverTextOf(const CoverSheet* sheet, bool on, CoverText which, LPSTR buffer, int size) {
  if (!on || !sheet) return 0;
  if (!buffer) {
    switch (which) {
      case kCoverName: return sheet->FileNameLen();
      case kCoverSubject: return sheet->SubjectLen();
      case kCoverNote: return sheet->NoteLen();
    }
  }
  switch (which) {
    case kCoverName: sheet->GetFileName(buffer, size); break;
    case kCoverSubject: sheet->GetSubject(buffer, size); break;
    case kCoverNote: sheet->GetNote(buffer, size); break;
  }
  return 0;
}

// Uses both steps of CoverTextOf: ask for the size, then fill. The size counts the zero byte, so a
// text of four characters gives 5, and the string is cut back to 4 at its first zero.
std::string CoverTextString(const CoverSheet* sheet, bool on, CoverText which) {
  int size = CoverTextOf(sheet, on, which, nullptr, 0);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  CoverTextOf(sheet, on, which, text.data(), size);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// A missing key or file gives an empty string; a value longer than 128 characters is cut.
std::string SetupValue(const std::string& ini, const char* key) {
  char value[kSetupValueSize] = "";
  GetPrivateProfileString("Setup", key, "", value, sizeof value, ini.c_str());
  return value;
}

// Longer than eight characters: cut at the first ",,,," from the ninth on.
std::string CoverFaxNumber(std::string fax) {
  // "15550100,,,,12" has its commas from the ninth character on and becomes "15550100". In
  // "5550100,,,,12" they begin at the eighth, so no run of four is found from the ninth and the
  // number stays whole.
  if (fax.size() > kFaxCutFrom) {
    std::size_t at = fax.find(",,,,", kFaxCutFrom);
    if (at != std::string::npos) fax.resize(at);
  }
  return fax;
}

// Type codes of the fax library to the renderer's file types.
CVFILETYPE FileTypeOf(int type) {
  // Each known code maps to the one below it; 4 and every unlisted code share the default, 3.
  switch (type) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 5: return 4;
    default: return 3;
  }
}

struct CoverResult {
  int returned;
  UINT message;  // 0 none; else the text under "System File Error"
};

// Turns the renderer's result into the value returned to the caller and the message to show, if
// one is due. Results 1 and 3 are reported alike, and an unlisted one, such as 7, gives -8 without
// a message.
CoverResult MapCoverResult(DWORD result) {
  switch (result) {
    case 0: return {0, 0};
    case 1:
    case 3: return {-1, 6378};
    case 2: return {-10, 6371};
    case 4: return {-11, 0};
    case 5: return {-10, 6361};
    case 6: return {-12, 6359};
    case 8: return {-5, 0};
    case 9: return {-6, 0};
    case 10: return {-7, 6360};
    default: return {-8, 0};
  }
}

}  // namespace

int CSendFaxDialog::GetCoverPage(LPSTR buffer, int size) const {
  return CoverTextOf(m_coverSheet.get(), m_bCover, kCoverName, buffer, size);
}
int CSendFaxDialog::GetNote(LPSTR buffer, int size) const {
  return CoverTextOf(m_coverSheet.get(), m_bCover, kCoverNote, buffer, size);
}
int CSendFaxDialog::GetSubject(LPSTR buffer, int size) const {
  return CoverTextOf(m_coverSheet.get(), m_bCover, kCoverSubject, buffer, size);
}

int CSendFaxDialog::GetRecipientStrings(int recipient, std::string* name, std::string* company, std::string* fax,
                                        std::string* voice) const {
  // Cleared before the number is checked, so a failed call leaves empty strings and not old ones.
  // Each of the four pointers may be null.
  for (std::string* s : {name, company, fax, voice})
    if (s) s->clear();
  // Recipients are counted from 1: number 1 is m_recipients[0].
  if (recipient < 1 || recipient > GetRecipientCount()) return static_cast<int>(kAbpBadArgument);
  const PersonEntry* p = m_recipients[static_cast<std::size_t>(recipient - 1)];
  if (name) *name = p->DisplayName();
  if (company) *company = p->Company();
  if (fax) *fax = p->Fax();
  if (voice) *voice = p->Voice();
  return 0;
}

int CSendFaxDialog::GetRecipientInfo(int recipient, std::uint8_t* record, std::uint32_t* cross_ref) const {
  if (recipient < 1 || recipient > GetRecipientCount() || !record) return static_cast<int>(kAbpBadArgument);
  // The caller must fill in the size field before the call; a record that is too small is refused
  // before anything is written to it.
  if (lumaro::LoadLE32(record) < kRecipientInfoSize) return static_cast<int>(kAbpBadArgument);
  const PersonEntry* p = m_recipients[static_cast<std::size_t>(recipient - 1)];
  PutRecipientText(record, kRiTitle, p->Title());
  PutRecipientText(record, kRiFirst, p->First());
  PutRecipientText(record, kRiLast, p->Last());
  PutRecipientText(record, kRiCompany, p->Company());
  PutRecipientText(record, kRiFax, p->Fax());
  PutRecipientText(record, kRiVoice, p->Voice());
  if (cross_ref) *cross_ref = p->CrossRef();
  return 0;
}

int CSendFaxDialog::CreateCoverPageFile(int recipient, int pages, int pages_include_cover, LPCSTR path, int type) {
  std::string name = CoverTextString(m_coverSheet.get(), m_bCover, kCoverName);
  std::string subject = CoverTextString(m_coverSheet.get(), m_bCover, kCoverSubject);
  std::string note = CoverTextString(m_coverSheet.get(), m_bCover, kCoverNote);
  // The printed count includes the cover page: 3 pages counted without it become 4 while the cover
  // box is on.
  if (pages_include_cover == 0 && HasCoverPage()) ++pages;
  char page_text[16];
  std::snprintf(page_text, sizeof page_text, "%d", pages);
  std::string sender[] = {SetupValue(m_strProdIni, "UserName"), SetupValue(m_strProdIni, "FaxNumber"),
                          SetupValue(m_strProdIni, "VoiceNumber"), SetupValue(m_strProdIni, "Company")};
  std::string to_name, to_company, to_fax, to_voice;
  // An unknown recipient ends the call here, before the renderer is asked to draw anything.
  if (GetRecipientStrings(recipient, &to_name, &to_company, &to_fax, &to_voice) != 0) return static_cast<int>(kAbpBadArgument);
  // Must come before the pointers are collected below, because assigning to the string may move
  // its text.
  to_fax = CoverFaxNumber(to_fax);
  coverFields fields{};
  // The position in this array is the field number the renderer sees, so the order must not
  // change: the sender takes 1 to 4, the recipient 5 to 8. The entries point into the local
  // strings, which must stay unchanged until create_page returns.
  char* texts[] = {name.data(),    sender[0].data(), sender[1].data(), sender[2].data(), sender[3].data(),
                   to_name.data(), to_fax.data(),    to_voice.data(),  to_company.data(), page_text,
                   note.data(),    subject.data()};
  for (std::size_t i = 0; i < std::size(texts); ++i) fields.fields[i] = texts[i];
  fields.fields[12] = nullptr;  // the renderer's send date
  fields.fields[13] = nullptr;  // and time
  fields.send_time = m_dwSendTime;
  DWORD result = CoverSheets().create_page(HWND(), path, &fields, FileTypeOf(type), m_nColorFlag);
  CoverResult mapped = MapCoverResult(result);
  // Failures without a message are passed on silently in the return value.
  if (mapped.message) {
    ShowPBMessageText(m_hWnd, kStyleSendFaxStop, m_dwDeviceID, PbString(mapped.message), PbString(kStrSystemFileError),
                      kSendFaxSource, __LINE__);
  }
  return mapped.returned;
}

}  // namespace dialcard
