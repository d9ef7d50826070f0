// The start modes' actions: the model record's procedure entry for the mode
// run on the printer, the alignments inside alignment states 1 and 2.
#pragma once

#include <cstdint>

#include "printing/toolbox/carepanel/maintenance/procedure_steps.h"
#include "printing/toolbox/carepanel/toolbox_sheet.h"

namespace carepanel {

// Runs the mode's procedure; a mode whose entry is empty does not start.
ActionResult RunMaintenanceAction(std::int32_t mode, const ProcedureContext& context);
// Makes the toolbox sheet's start pages run these actions, with the
// toolbox's model, its window and its status page.
void InstallMaintenanceActions();

}  // namespace carepanel
