// The toolbox's main window: a modeless property sheet of the model's pages
// (record 12 of the current printer), which takes the requests other
// programs post (show, close, start page, job to watch, change printer),
// runs the start pages with their guards, prints dropped files, releases
// the port on request and keeps its position.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/shell/drop_files.h"
#include "printing/toolbox/carepanel/pages/page_set.h"

namespace carepanel {

class CToolboxBasePage;
class CWaitAnimation;
class PrinterEntry;
struct PrinterStatusRecord;

inline constexpr UINT_PTR kDropTimer = 1, kStartActionTimer = 3;
inline constexpr UINT kDropIntervalMs = 15000, kStartActionTickMs = 1000;
inline constexpr int kStartActionMaxTicks = 10;

// How a start page's action went.
enum class ActionResult { kNotStarted, kDone, kWaiting };
// The maintenance actions of the start modes (the procedures of the model
// record); until set, every action reports that it did not start.
using StartActionRunner = std::function<ActionResult(std::int32_t mode, PrinterStatusRecord& record)>;
void SetStartActionRunner(StartActionRunner runner);

class PrinterList;
// The printer on a port (compared without its colon, regardless of case),
// else with `byName` the printer of that friendly name; null when none.
PrinterEntry* FindPrinter(PrinterList& printers, const std::u16string& portOrName, bool byName);

class CToolboxSheet : public CPropertySheet {
 public:
  CToolboxSheet(std::uint32_t model, HICON appIcon);
  ~CToolboxSheet() override;

  bool PageSetValid() const { return pageSet_ != nullptr && pageSet_->Valid(); }
  ToolboxPageSet* PageSet() const { return pageSet_.get(); }
  void SetStartedByRequest(bool value) { startedByRequest_ = value; }
  bool Busy() const { return busy_; }
  // Requests that free printers, entries or the window wait while this holds.
  bool Deferring() const { return busy_ || inStartPage_; }
  // A close arrived while a start action ran: the action ends at its next step.
  bool CloseRequested() const { return closeDeferred_; }
  // Makes the printer (port, else friendly name, either regardless of case) current.
  bool SelectPrinter(const std::u16string& portOrName);
  void MoveToSavedPosition();
  // After creation: the status page made and started, the start page shown.
  void StartUp();
  CToolboxBasePage* StatusPage() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void PostNcDestroy() override;

 private:
  // Window life (toolbox_sheet.cpp).
  int OnCreateWindow();
  void OnClose();
  void OnDestroyWindow();
  void OnShow(int command);
  void OnSize(WPARAM kind);
  void OnPaintMinimized();
  void OnSysCommand(WPARAM command);
  void SavePosition();
  void SetTitle();
  bool StatusPageActive() const;
  void StartMonitoring();
  void StopMonitoring();
  void OnStatusEnded();

  // Requests (toolbox_sheet_requests.cpp).
  void OnWatchJob();
  void OnChangePrinter(LPARAM port);
  void ChangePrinter(const std::u16string& port);
  void OnCommState(WPARAM flag, LPARAM entry);
  void OnFreeIo();
  void OnSettingChange(LPARAM section);
  void ReadPrinterListAgain();
  void RunDeferred();

  // Start pages (toolbox_sheet_start.cpp).
  void OnStartPage(std::int32_t mode, std::uint32_t request);
  void OnStartPageGuarded(std::int32_t mode, std::uint32_t request);
  ActionResult RunAction(std::int32_t mode, PrinterEntry& printer);
  void ShowBusyMessage(std::int32_t mode);
  void OnStartActionTick();
  void EndStartAction(bool reset);

  // Dropped files (toolbox_sheet_drop.cpp).
  void OnDropFiles(HDROP drop);
  void OnDropTick();
  void ReleaseDrop();

  std::uint32_t model_;
  std::unique_ptr<ToolboxPageSet> pageSet_;
  std::unique_ptr<CWaitAnimation> wait_;
  bool busy_ = false;
  bool monitoringByRequest_ = false;
  bool dropTimer_ = false, actionTimer_ = false;
  int actionTicks_ = 0;
  HDROP drop_;
  UINT dropCount_ = 0, nextDrop_ = 0;
  HICON appIcon_, alertIcon_;
  std::int16_t pendingMode_ = 0;
  PrinterStatusRecord* actionRecord_ = nullptr;
  UINT freeIoMessage_ = 0;
  bool startedByRequest_ = false;
  bool devicesBeingRead_ = false;
  // A start page is being handled: its guards' boxes and dialogs pump messages.
  bool inStartPage_ = false;
  // Requests that would free what a running start action uses wait for its end.
  bool closeDeferred_ = false, rereadDeferred_ = false;
  std::vector<const PrinterEntry*> recreateDeferred_;
};

}  // namespace carepanel
