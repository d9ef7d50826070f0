// The send-fax dialog's saved state: written to a file so that the fax can
// be composed again, read back at construction, and applied to the dialog
// (at construction without a window, else when the window opens).
#include <new>
#include <vector>

#include "fax/addressbook/file_cause.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/recipient_info.h"
#include "fax/addressbook/send_fax_dialog.h"
#include "fax/addressbook/send_fax_texts.h"
#include "platform/base/byte_order.h"

namespace dialcard {
namespace {

// A whole file, read with no one else writing it; none when it cannot be
// opened or read (the file error is then shown). A file longer than block 1
// and the string blocks can be is not read past that size.
constexpr DWORD kLongestStateFile = 5 * (8 + 65535);

std::optional<std::vector<std::uint8_t>> ReadStateFile(HWND owner, const std::string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, HANDLE());
  if (file == INVALID_HANDLE_VALUE) {
    ShowFileError(owner, FileCauseOf(GetLastError()), path, kStrSystemFileError);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
      ShowFileError(owner, FileCauseOf(GetLastError()), path, kStrSystemFileError);
      CloseHandle(file);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (bytes.size() > kLongestStateFile) break;
  }
  CloseHandle(file);
  return bytes;
}

bool WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// A cover text as its block holds it: the cover name in a buffer of exactly
// its size, subject and note with 8 bytes more.
std::optional<StateText> BlockText(const CSendFaxDialog& dialog, int (CSendFaxDialog::*get)(LPSTR, int) const,
                                   std::uint32_t extra) {
  int size = (dialog.*get)(nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::vector<char> text(static_cast<std::size_t>(size) + extra, '\0');
  (dialog.*get)(text.data(), size);
  return StateText{std::string(text.data()), static_cast<std::uint32_t>(size) + extra};
}

}  // namespace

BOOL CSendFaxDialog::SaveState(LPCSTR path) {
  if (!path || !*path) return FALSE;
  SendFaxState s;
  try {
    s.cover_name = BlockText(*this, &CSendFaxDialog::GetCoverPage, 0);
    s.subject = BlockText(*this, &CSendFaxDialog::GetSubject, 8);
    s.note = BlockText(*this, &CSendFaxDialog::GetNote, 8);
    s.list_mode = m_bListMode ? 1 : 0;
    s.cover_mode = m_options.cover_mode;
    s.second_mode = m_options.second_mode;
    s.paper_mode = m_options.paper_mode;
    s.cover_on = m_bCover ? 1 : 0;
    s.paper_on = m_bPaper ? 1 : 0;
    s.has_pc_document = m_options.has_pc_document;
    s.send_type = static_cast<std::uint32_t>(m_nSendType);
    s.send_time = m_dwSendTime;
    s.colour_flag = static_cast<std::uint32_t>(m_nColorFlag);
    s.resolution = static_cast<std::uint32_t>(m_nResolution);
    for (int n = 1; n <= GetRecipientCount(); ++n) {
      std::uint8_t record[kRecipientInfoSize] = {};
      lumaro::StoreLE32(record, kRecipientInfoSize);
      SavedRecipient r;
      GetRecipientInfo(n, record, &r.cross_ref);
      r.title = TakeRecipientText(record, kRiTitle);
      r.first = TakeRecipientText(record, kRiFirst);
      r.last = TakeRecipientText(record, kRiLast);
      r.company = TakeRecipientText(record, kRiCompany);
      r.fax = TakeRecipientText(record, kRiFax);
      r.voice = TakeRecipientText(record, kRiVoice);
      s.recipients.push_back(std::move(r));
    }
  } catch (const std::bad_alloc&) {
    ShowOutOfMemory();
    return FALSE;
  }
  std::vector<std::uint8_t> bytes = EncodeSendFaxState(s);
  HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, HANDLE());
  if (file == INVALID_HANDLE_VALUE) {
    ShowFileError(m_hWnd, FileCauseOf(GetLastError()), path, kStrSystemFileError);
    return FALSE;
  }
  bool written = WriteAll(file, bytes);
  if (!written) ShowFileError(m_hWnd, FileCauseOf(GetLastError()), path, kStrSystemFileError);
  if (!CloseHandle(file)) {
    ShowFileError(m_hWnd, FileCauseOf(GetLastError()), path, kStrSystemFileError);
    written = false;
  }
  return written ? TRUE : FALSE;
}

void CSendFaxDialog::LoadState(LPCSTR path) {
  if (!path) return;
  auto bytes = ReadStateFile(HWND(), path);
  if (!bytes) return;
  m_pendingState = DecodeSendFaxState(*bytes);
}

void CSendFaxDialog::RestoreState() {
  if (!m_pendingState) return;
  const SendFaxState& s = *m_pendingState;
  const bool window = m_hWnd && !m_options.restore_without_window;
  if (window && s.recipients.size() > 1) SwitchToListMode();
  m_nSendType = static_cast<int>(s.send_type);
  m_dwSendTime = s.send_time;
  m_options.has_pc_document = static_cast<std::uint16_t>(s.has_pc_document);
  if (m_options.cover_mode == 0) m_options.cover_mode = s.cover_mode;
  if (m_options.cover_mode != 1) {
    m_bCover = s.cover_on ? TRUE : FALSE;
    if ((s.cover_name || s.subject || s.note) && CoverSheetReady()) {
      if (s.cover_name) m_coverSheet->SetFileName(s.cover_name->text.c_str());
      if (s.subject) m_coverSheet->SetSubject(s.subject->text.c_str());
      if (s.note) m_coverSheet->SetNote(s.note->text.c_str());
    }
  }
  if (m_options.paper_mode == 0) m_options.paper_mode = s.paper_mode;
  if (m_options.paper_mode != 1) m_bPaper = s.paper_on ? TRUE : FALSE;
  m_nColorFlag = static_cast<int>(s.colour_flag);
  m_nResolution = static_cast<int>(s.resolution);
  PersonMap& persons = ThePhoneBook().persons;
  for (const SavedRecipient& r : s.recipients) {
    auto held = r.cross_ref ? persons.find(r.cross_ref) : persons.end();
    if (held != persons.end()) {
      m_recipients.push_back(held->second);
      if (m_bListMode && m_recipientList.m_hWnd) m_recipientList.AddEntry(held->second);
      continue;
    }
    // Gone from the phone book, or never in it: the saved strings.
    auto person = std::unique_ptr<PersonEntry>(
        new (std::nothrow) PersonEntry(r.title, r.first, r.last, r.fax, r.voice, r.company));
    if (!person) {
      ShowOutOfMemory();
      continue;
    }
    PersonEntry* p = person.get();
    m_temporaries.push_back(std::move(person));
    m_recipients.push_back(p);
    if (m_bListMode && m_recipientList.m_hWnd) m_recipientList.AddEntry(p);
  }
  if (window && !m_recipients.empty()) FillRecipientList(1);
  if (window) ShowFieldValues();
}

}  // namespace dialcard
