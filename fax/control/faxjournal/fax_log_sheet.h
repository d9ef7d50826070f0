// CFaxLogSheet: the fax log's modal sheet. It follows the shared objects
// FaxLogChanged (refresh the active list page), FaxLogNewRecv (the new-fax
// notice) and ShutdownRequest (close the open boxes, then itself), and
// opens on the page the log's state asks for.
#pragma once

#include "devgate/devgate.h"
#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxjournal/blocked_fax_page.h"
#include "fax/control/faxjournal/fax_log_settings_page.h"
#include "fax/control/faxjournal/pages/fax_log_page.h"
#include "fax/control/faxjournal/single_instance.h"
#include "foundation/objbus/objbus.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace faxjournal {

class CFaxLogSheet : public CVornePropertySheet {
 public:
  // `instance` (may be null) gets the sheet's window once it opens.
  CFaxLogSheet(DWORD device_id, SingleInstance* instance);
  ~CFaxLogSheet() override;

  BOOL OnInitDialog() override;

  // Page indices; -1 for a page the sheet does not have.
  int PendingIndex() const { return pending_index_; }
  int SentIndex() const { return sent_index_; }
  int ReceivedIndex() const { return received_index_; }
  int SettingsIndex() const { return settings_index_; }
  int BlockedIndex() const { return blocked_index_; }
  CFaxLogPage& PendingPage() { return pending_; }
  CFaxLogPage& SentPage() { return sent_; }
  CFaxLogPage& ReceivedPage() { return received_; }
  FCLogClient* LogClient() const { return client_; }

 protected:
  LRESULT OnLogChanged(WPARAM wparam, LPARAM lparam);
  LRESULT OnNewFax(WPARAM wparam, LPARAM lparam);
  LRESULT OnShutdown(WPARAM wparam, LPARAM lparam);
  LRESULT OnWinIniChange(WPARAM wparam, LPARAM lparam);
  LRESULT OnQueryDragIcon(WPARAM wparam, LPARAM lparam);
  void OnPaint();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void SetUpButtons();
  void RegisterObjects();
  void ChooseFirstPage();
  void CloseOnRequest();

  SingleInstance* instance_;
  HICON icon_{};
  FCLogClient* client_ = nullptr;
  ObjRegistration shutdown_ = 0;
  ObjRegistration log_changed_ = 0;
  ObjRegistration new_received_ = 0;
  int pending_index_ = -1;
  int sent_index_ = -1;
  int received_index_ = -1;
  int settings_index_ = -1;
  int blocked_index_ = -1;
  CFaxLogPage pending_;
  CFaxLogPage sent_;
  CFaxLogPage received_;
  CFaxLogSettingsPage settings_;
  CBlockedFaxPage blocked_;
};

}  // namespace faxjournal
