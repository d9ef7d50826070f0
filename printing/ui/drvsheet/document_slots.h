// The start-of-document record: for a printer on the network or printing to
// a file, which document goes to which port, in ten slots of the printer's
// friendly-name store section ("Doc%d", "PortType%d", "Port%d"), under the
// mutex "QXQXL05StartDoc" that every process shares.
#pragma once

#include "platform/base/handles.h"
#include "platform/gdi/printing.h"

inline constexpr int kDocumentSlots = 10;

// Never fails the document: any failure ends the recording.
void RecordStartedDocument(HANDLE printer, const DOCINFOW* document);
