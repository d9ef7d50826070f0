// One list page of the fax log sheet: the pending (view 0), sent (1) or
// received (2) faxes in a sortable list, and the commands on the selected
// entries: view, print, delete, cancel, reschedule, block, and the printed
// list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxjournal/pages/fax_log_list_ctrl.h"
#include "uikit/widgetlib/vorne_dialog.h"

struct ReportJob;

// Whether the device keeps a list of blocked numbers (item 6 above 0),
// asked through a client "Fax Log" of the moment.
bool DeviceBlocksNumbers();

// Tests: called after each read of a refill's walk with the number of reads
// so far, so that a test can change the log between two reads (null: none).
void SetRefillReadHookForTest(std::function<void(int reads)> hook);

class CFaxLogPage : public CVornePropertyPage {
 public:
  // view 0 pending (template 3703, help 6300), 1 sent (3704, 6304), 2 received (3705, 6308)
  CFaxLogPage(UINT template_id, WORD view, DWORD device_id, DWORD help_link_id);
  ~CFaxLogPage() override;

  void SetLogClient(FCLogClient* client);  // "Set client"
  void RefreshIfActive();                  // refills only with a window and the active flag set

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override;

  WORD View() const { return m_wView; }
  CFaxLogListCtrl& List() { return m_List; }
  // The entry ID to select after the next refill, -1 for none.
  LONG m_lNextSelection = -1;

  // The "Printing Log" box while the log prints, else null.
  HWND PrintStatusBox() const { return m_hPrintStatus; }

  // The commands, as their buttons give them.
  void OnViewFax();
  void OnPrintFax();
  void OnDeleteFax();
  void OnCancelFax();
  void OnRescheduleFax();
  void OnBlockFax();
  void OnPrintLog();

 protected:
  void Refill();
  void OnSelectionChanged();
  void EnableSelectionButtons(BOOL enable);
  // Reads an entry by ID (-3: reset and once more); 0 or the log's code.
  LONG GetEntry(DWORD entry_id, FCLogEntry& entry);
  // The selected rows, in order.
  std::vector<int> SelectedItems();
  // Remembers the entry to select once the row at `index` is gone.
  void RememberNextSelection(int index);
  // The viewer started on the first selected entry, showing (view) or
  // printing it.
  void StartViewer(bool print);
  // The upload of a received fax from the device: TRUE when it came.
  BOOL UploadFromDevice(const FCLogEntry& entry);
  int ShowBox(DWORD code, UINT text_id, UINT type);
  LRESULT OnPrintStatusNotice(WPARAM wparam, LPARAM lparam);
  // The report on the chosen printer, with its box and document.
  void PrintReport(CPrintDialog& dialog, HDC printer, const std::vector<int>& items);
  void PrintReportBody(ReportJob* job, int id, const std::string& title, UINT heading, UINT row_tabs,
                       UINT heading_tabs, const std::vector<int>& items);

  WORD m_wView;
  UINT m_nListID;
  FCLogClient* m_pClient = nullptr;
  BOOL m_bActive = FALSE;
  CFaxLogListCtrl m_List;
  HWND m_hPrintStatus{};

  DECLARE_MESSAGE_MAP()
};
