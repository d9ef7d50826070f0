// "MAPI32.DLL": a mail system that sends nothing anywhere. MAPISendMail
// records each message in the root's outbox (platform/mapi/outbox.h), the
// person's part in its dialog played by the root's send answer; logging on
// and off always succeed. Runs in the calling process, on its thread.
#include <string>

#include "platform/kernel/module_definition.h"
#include "platform/mapi/mapi.h"
#include "platform/mapi/outbox.h"

namespace {

// Turns a message given as C structures into an outbox record and the outcome into a MAPI result
// code. MAPISendMail asks for the scripted answer first, then checks the lists, gathers recipients
// and attachments in memory and hands the message over in its last statement, so a refusal on the
// way leaves no record. Logon gives out one constant handle that the other functions ignore, so a
// send works without a session.
constexpr LHANDLE kSession = 1;

std::string Text(LPCSTR text) { return text ? text : ""; }

const char* ClassWord(ULONG recipient_class) {
  switch (recipient_class) {
    case MAPI_ORIG: return "From";
    case MAPI_TO: return "To";
    case MAPI_CC: return "Cc";
    case MAPI_BCC: return "Bcc";
    default: return nullptr;
  }
}

// Both separators count: "C:\DOCS\PAGE.GIF" gives "PAGE.GIF", and a path with neither comes back
// whole.
std::string FileOfPath(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

ULONG WINAPI MAPISendMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS, ULONG) {
  if (!message) return MAPI_E_FAILURE;
  switch (lumaro::mail::CurrentSendAnswer()) {
    case lumaro::mail::SendAnswer::kUserAbort: return MAPI_USER_ABORT;
    case lumaro::mail::SendAnswer::kFailure: return MAPI_E_FAILURE;
    case lumaro::mail::SendAnswer::kSend: break;
  }
  // The loops below index the lists by these counts, so a count without its list must stop here; a
  // null list with a count of zero passes.
  if ((message->nRecipCount && !message->lpRecips) || (message->nFileCount && !message->lpFiles)) return MAPI_E_FAILURE;
  lumaro::mail::OutboxMessage m;
  m.subject = Text(message->lpszSubject);
  m.text = Text(message->lpszNoteText);
  for (ULONG i = 0; i < message->nRecipCount; ++i) {
    const MapiRecipDesc& r = message->lpRecips[i];
    const char* word = ClassWord(r.ulRecipClass);
    if (!word) return MAPI_E_BAD_RECIPTYPE;
    std::string line = std::string(word) + ": " + Text(r.lpszName);
    if (r.lpszAddress) line += " <" + Text(r.lpszAddress) + ">";
    m.recipients.push_back(line);
  }
  for (ULONG i = 0; i < message->nFileCount; ++i) {
    const MapiFileDesc& f = message->lpFiles[i];
    if (!f.lpszPathName || !*f.lpszPathName) return MAPI_E_ATTACHMENT_NOT_FOUND;
    lumaro::mail::OutboxAttachment a;
    a.path = f.lpszPathName;
    // A null or empty file name falls back to the last part of the path.
    a.name = f.lpszFileName && *f.lpszFileName ? f.lpszFileName : FileOfPath(a.path);
    m.attachments.push_back(a);
  }
  // Record numbers start at 1, so 0 is free to mean that nothing was recorded.
  return lumaro::mail::RecordOutboxMessage(m) > 0 ? SUCCESS_SUCCESS : MAPI_E_ATTACHMENT_OPEN_FAILURE;
}

ULONG WINAPI MAPILogon(ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG, LPLHANDLE session) {
  if (session) *session = kSession;
  return SUCCESS_SUCCESS;
}

ULONG WINAPI MAPILogoff(LHANDLE, ULONG_PTR, FLAGS, ULONG) { return SUCCESS_SUCCESS; }

const lumaro::ModuleExport kExports[] = {
    {"MAPILogon", 11, LUMARO_EXPORT_ADDRESS(MAPILogon)},
    {"MAPILogoff", 12, LUMARO_EXPORT_ADDRESS(MAPILogoff)},
    {"MAPISendMail", 13, LUMARO_EXPORT_ADDRESS(MAPISendMail)},
};

}  // namespace

LUMARO_DEFINE_MODULE(mapi32, "MAPI32.DLL", nullptr, kExports)
