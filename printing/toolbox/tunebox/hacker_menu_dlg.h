// CHackerMenuDlg: the configuration tool's main window, a modeless dialog
// (template 121) with a check box per switch and the black treatment's
// radio buttons. It loads every row when it opens (a missing key is stored
// with its default), shows the start-up warning, and saves every row on OK
// before offering to log the user off.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/afxwin.h"
#include "printing/common/per_cis.h"
#include "printing/toolbox/tunebox/setting_entry.h"

class CHackerMenuDlg : public CDialog {
 public:
  CHackerMenuDlg();
  ~CHackerMenuDlg() override;

  BOOL OnInitDialog() override;
  // The rows' handlers reach the dialog's state through these.
  PerMachine* Section() const { return section_.get(); }
  const SettingEntry& Row() const { return table_[index_]; }
  int GenericHandler(int direction);
  // Shows string 577 with caption 579.
  void ShowError();
  // False when the section could not be opened: the table is empty.
  bool HasTable() const { return filled_; }

  std::uint16_t valueToStore_ = 0;
  std::uint16_t valueRead_ = 0;
  std::uint16_t defaultPassed_ = 0;

 protected:
  void OnOK() override;
  void OnCancel() override;
  void OnDefaults();
  void OnHelp();
  void OnPaint();
  void OnDestroy();
  void OnClose();
  LRESULT OnQueryDragIcon(WPARAM, LPARAM);
  LRESULT OnDrawItem(WPARAM wparam, LPARAM lparam);
  LRESULT OnIconEraseBackground(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  // Each row through its handler; a failing row shows the error once.
  void RunRows(int direction);
  void OfferRestart();

  SettingEntry table_[kSettingRows] = {};
  bool filled_ = false;
  std::unique_ptr<PerMachine> section_;
  int index_ = 0;
  HBITMAP banner_{};
  HICON icon_{};
};
