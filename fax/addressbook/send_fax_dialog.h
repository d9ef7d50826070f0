// CSendFaxDialog: the dialog in which the user says who receives a fax
// (typed, or persons and groups of the phone book), what goes with it (a
// cover page, pages in the device's document tray) and when it goes (now,
// later, or as a preview first). It is never shown by the library itself:
// the fax library creates it, shows it and reads the choices back through
// the send-fax exports. Single mode holds one recipient, typed or picked;
// list mode shows the recipient list.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fax/addressbook/cover_sheet.h"
#include "fax/addressbook/entry_list_box.h"
#include "fax/addressbook/pb_base_dialog.h"
#include "fax/addressbook/send_fax_ids.h"
#include "fax/addressbook/send_fax_options.h"
#include "fax/addressbook/send_fax_state_file.h"
#include "fax/addressbook/shared_flags.h"
#include "uikit/widgetlib/bitmap_palette_button.h"
#include "uikit/widgetlib/valid_edit.h"

namespace dialcard {

// Entry-modified flags of the "Fax To" fields.
enum : WORD { kSfModTitle = 1, kSfModName = 2, kSfModFax = 4, kSfModVoice = 8, kSfModCompany = 16 };

class CSendFaxDialog : public CPBBaseDialog {
 public:
  // `options` may be null (or of another size: then ignored); `state_path`
  // names a saved state to compose the fax from, or is null.
  CSendFaxDialog(const void* options, VdiClient client, DWORD device, DWORD value, LPCSTR state_path, CWnd* parent,
                 UINT template_id = kSendFaxTemplate, const tagNEBROLinkMapEntry* links = nullptr);
  ~CSendFaxDialog() override;

  BOOL OnInitDialog() override;
  void OnCancel() override;
  // Enter goes to the default button (6147, or 6139 in list mode): the
  // dialog ends only through its send commands and Cancel.
  void OnOK() override {}
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override;

  // The base's hooks.
  void TrimEntryFields() override;
  void ClearEntryFields(int flag) override;
  void ShowEntryFields(PersonEntry* person, void*) override;
  void EnableEntryFields(BOOL enable) override;
  PersonEntry* CreatePersonFromFields() override;
  void OnSelectionCount(int count) override;
  void OnGroupAdded(std::uint32_t number, GroupEntry* group) override;
  void OnPersonAdded(std::uint32_t number, PersonEntry* person) override;
  void OnPersonChanged(std::uint32_t number, PersonEntry* person) override;
  void OnPersonDeleted(std::uint32_t number, PersonEntry* person) override;

  // Results (valid once the dialog has ended, until it is deleted).
  virtual int GetSendType() const { return m_nSendType; }
  virtual std::uint32_t GetSendTime() const { return m_dwSendTime; }
  virtual int HasCoverPage() const { return m_bCover ? 1 : 0; }
  // With a null buffer the size the text needs (its zero byte counted);
  // else the text cut into `size` bytes, and 0. 0 while the cover box is off.
  virtual int GetCoverPage(LPSTR buffer, int size) const;
  virtual int GetNote(LPSTR buffer, int size) const;
  virtual int GetSubject(LPSTR buffer, int size) const;
  virtual int CreateCoverPageFile(int recipient, int pages, int pages_include_cover, LPCSTR path, int type);
  virtual int GetPCFileName(LPSTR, int) const { return 0; }
  virtual int HasPaperDocument() const { return m_bPaper ? 1 : 0; }
  virtual int GetRecipientCount() const { return static_cast<int>(m_recipients.size()); }
  virtual int GetRecipientStrings(int recipient, std::string* name, std::string* company, std::string* fax,
                                  std::string* voice) const;
  // `record` is the caller's recipient record; its size field must say 244
  // or more. `cross_ref` may be null.
  virtual int GetRecipientInfo(int recipient, std::uint8_t* record, std::uint32_t* cross_ref) const;
  // True when the whole state was written.
  virtual BOOL SaveState(LPCSTR path);
  virtual short GetFaxResolution() const { return static_cast<short>(m_nResolution); }

  // The recipients, in list order.
  const std::vector<PersonEntry*>& recipients() const { return m_recipients; }
  bool list_mode() const { return m_bListMode; }
  // Keeps a person another window of this process is deleting while it is
  // a recipient: it leaves the phone book and stays here as a temporary
  // person (number 0). False when it is no recipient.
  bool KeepDeletedRecipient(PersonEntry& person);

 protected:
  // Operations of the dialog.
  void AddTypedRecipient();
  void CommitPendingRecipient();
  bool CheckReadyToSend();
  void AddRecipient(PersonEntry* person);
  void AddGroupRecipients(GroupEntry* group);
  bool IsEntryComplete() const;
  bool HasFaxNumber() const;
  void AddPendingToRecipients();
  void SwitchToListMode();
  void LoadState(LPCSTR path);
  void RestoreState();
  void FreeState() { m_pendingState.reset(); }
  void SetActiveTaskFlag(LONG bits);
  int ShowMessage(UINT text_id, const char* caption, DWORD buttons, int line, DWORD style);
  int ShowMessageText(const std::string& text, const std::string& caption, DWORD buttons, int line, DWORD style);
  bool CheckDocumentTray();
  bool CheckIncludeOptions();
  bool IsGroupSelected();
  bool CheckRecipients();
  void FillRecipientList(int flag);
  int ConfirmPendingRecipients(int selected);
  void UpdateDefaultButtons();
  bool CheckLineInterface();

  // Commands.
  void OnAddToPhoneBook();
  void OnClearEntry();
  void OnCreateList();
  void OnAddToList();
  void OnRemoveNames();
  void OnRecipientSelection();
  void OnRecipientSelectionCancelled();
  void OnCoverClicked();
  void OnCoverEdit();
  void OnPaperClicked();
  void OnSendNow();
  void OnSendLater();
  void OnPreview();
  void OnTextChanged(WORD flag);
  LRESULT OnDestroyMessage(WPARAM, LPARAM);
  LRESULT OnCtlColor(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

  // Fields and controls.
  void TakeFieldValues();
  void ShowFieldValues();
  std::string Field(UINT id) const;
  void SetField(UINT id, const std::string& text);
  void SetCheck(UINT id, bool on);
  bool Checked(UINT id) const;
  void Enable(UINT id, bool on);
  void SetDefaultButton(UINT id);
  bool CoverSheetReady();
  bool IsRecipient(const PersonEntry* person) const;
  bool IsTemporary(const PersonEntry* person) const;
  void DeleteTemporary(PersonEntry* person);
  // The one selected recipient of the list box, or none.
  PersonEntry* SelectedRecipient();
  void SendCommand(int type);

  EntryListBox m_recipientList;
  CPhoneNumberEdit m_fax;
  CComboBox m_title;
  std::unique_ptr<CBitmapPaletteButton> m_sendNow, m_sendLater, m_preview;

  std::string m_strTitle, m_strCompany, m_strFax, m_strFirst, m_strLast, m_strVoice;
  BOOL m_bCover = FALSE;
  BOOL m_bPaper = FALSE;
  int m_nSendType = kSendNone;
  std::uint32_t m_dwSendTime = 0;
  std::unique_ptr<CoverSheet> m_coverSheet;
  SendFaxOptions m_options;
  DWORD m_dwValue;
  std::vector<PersonEntry*> m_recipients;
  std::vector<std::unique_ptr<PersonEntry>> m_temporaries;
  std::vector<HWND> m_listModeWindows;
  bool m_bListMode = false;
  std::optional<SendFaxState> m_pendingState;
  SharedFlags m_activeUI, m_activeTask;
  int m_nColorFlag = 0;
  int m_nResolution = kResFineBlack;
  std::uint32_t m_nShownXref = 0;  // the person shown in the fields, by number
  bool m_bFilling = false;          // the dialog itself is changing the fields
  int m_nKeeper = 0;                // this dialog's place among the keepers of deleted persons
  const tagNEBROLinkMapEntry* m_singleLinks;
  const tagNEBROLinkMapEntry* m_listLinks;
};

}  // namespace dialcard
