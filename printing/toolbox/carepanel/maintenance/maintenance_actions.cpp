// The start modes' actions and their installation in the sheet.
#include "printing/toolbox/carepanel/maintenance/maintenance_actions.h"

#include "printing/toolbox/carepanel/command_line.h"
#include "printing/toolbox/carepanel/maintenance/maintenance_procedures.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/pages/base_page.h"
#include "printing/toolbox/carepanel/printer_status_record.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/toolbox_app.h"
#include "printing/toolbox/carepanel/toolbox_state.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"

namespace carepanel {
namespace {

// The record's procedure entries, by position.
enum EntryIndex : std::size_t { kEntryCleaning = 0, kEntryCable = 1, kEntryAlign = 2, kEntry4 = 3, kEntry5 = 4,
                                kEntryAutoAlign = 5 };
// Reported to the printer link before and after an alignment procedure.
constexpr std::int32_t kAligning = 1, kAligned = 2;

// The switch has no default; kNone and a value outside the enumeration both end in kRefused.
ProcedureOutcome RunProcedure(Procedure procedure, const ProcedureContext& context) {
  switch (procedure) {
    case Procedure::kCleaning: return RunCleaning(context);
    case Procedure::kCleaningWithLevels: return RunCleaningWithLevels(context);
    case Procedure::kCableTest: return RunCableTestAction(context);
    case Procedure::kPatternAlignment: return RunPatternAlignment(context);
    case Procedure::kDeviceAlignment: return RunDeviceAlignment(context);
    case Procedure::kAutomaticAlignment: return RunAutomaticAlignment(context);
    case Procedure::kNone: break;
  }
  return ProcedureOutcome::kRefused;
}

// Does nothing when the record has no server or the server has no link, so callers need not check.
void SetAlignState(const ProcedureContext& context, std::int32_t state) {
  StatusServer* server = context.record->server;
  if (server != nullptr && server->Link() != nullptr) server->Link()->SetAlignState(state);
}

// The entry the mode runs, or none.
bool EntryOfMode(std::int32_t mode, std::size_t* entry, bool* aligning) {
  *aligning = false;
  // Both automatic modes share entry 5. Only the alignment modes set *aligning, and an unknown
  // mode returns false with *entry untouched.
  switch (mode) {
    case kStartClean: *entry = kEntryCleaning; return true;
    case kStartCableTest: *entry = kEntryCable; return true;
    case kStartAlign: *entry = kEntryAlign; *aligning = true; return true;
    case kStartAutoAlign:
    case kStartAutoAlign2: *entry = kEntryAutoAlign; *aligning = true; return true;
    case kStartModelAction4: *entry = kEntry4; return true;
    case kStartModelAction5: *entry = kEntry5; return true;
    default: return false;
  }
}

// kDone means the procedure ran, not that it succeeded: a failed request was already reported
// inside the procedure, which still returns kRan.
ActionResult ResultOf(ProcedureOutcome outcome) {
  return outcome == ProcedureOutcome::kRan ? ActionResult::kDone : ActionResult::kNotStarted;
}

}  // namespace

// Turns a start mode into a procedure in two steps: the mode gives an entry, and the model
// record's table gives the procedure at that entry. For example, kStartAlign gives entry 2, and
// procedures[2] decides which alignment this model runs.
ActionResult RunMaintenanceAction(std::int32_t mode, const ProcedureContext& context) {
  if (context.record == nullptr) return ActionResult::kNotStarted;
  // Handled ahead of the model check because the test page has no entry in the table, so it can
  // run without a model record.
  if (mode == kStartTestPage) return ResultOf(RunTestPage(context));
  std::size_t entry = 0;
  bool aligning = false;
  if (context.model == nullptr || !EntryOfMode(mode, &entry, &aligning)) return ActionResult::kNotStarted;
  const Procedure procedure = context.model->procedures[entry];
  // An empty entry (procedures 4 and 5 of every record) is no action.
  if (procedure == Procedure::kNone) return ActionResult::kNotStarted;
  if (aligning) SetAlignState(context, kAligning);
  const ProcedureOutcome outcome = RunProcedure(procedure, context);
  // Set whatever the outcome, so the link also leaves the aligning state after a refused or failed
  // alignment.
  if (aligning) SetAlignState(context, kAligned);
  return ResultOf(outcome);
}

void InstallMaintenanceActions() {
  // The settings, application and sheet are looked up at each call, not at installation, so a
  // model chosen later is used and this may be installed before the sheet exists.
  SetStartActionRunner([](std::int32_t mode, PrinterStatusRecord& record) {
    ToolboxState& state = Toolbox();
    CToolboxApp* app = TheToolboxApp();
    CToolboxSheet* sheet = app != nullptr ? app->Sheet() : nullptr;
    ProcedureContext context;
    context.record = &record;
    context.model = state.settings.modelRecord;
    context.modelNumber = state.settings.model;
    // Without a sheet the context keeps its default windows and an unset closing callback.
    if (sheet != nullptr) {
      context.mainWindow = sheet->GetSafeHwnd();
      CToolboxBasePage* page = sheet->StatusPage();
      // Dialogs are owned by the status page when its window exists, else by the sheet itself.
      context.parent = page != nullptr && page->GetSafeHwnd() != nullptr ? page->GetSafeHwnd() : sheet->GetSafeHwnd();
      // The callback holds a plain pointer, so the sheet must outlive the running action. It asks
      // the sheet at every call, which lets a procedure notice a close requested while it runs.
      context.closing = [sheet] { return sheet->CloseRequested(); };
    }
    return RunMaintenanceAction(mode, context);
  });
}

}  // namespace carepanel
