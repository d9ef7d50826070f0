// The mail the MAPI stand-in sends: each message a record below the root,
// `mail/outbox/NNN.txt` (001 on), with a copy of each attachment's bytes
// beside it, so that tests and the demonstration read what was mailed.
// A setting of the root makes the stand-in refuse to send, as a person's
// cancel or a broken mail system does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/export.h"

namespace lumaro::mail {

struct OutboxAttachment {
  std::string name;       // as the recipient sees it
  std::string path;       // the file sent (Windows path)
  std::string copy;       // host path of the copy of its bytes
  std::uintmax_t size = 0;
};

struct OutboxMessage {
  int number = 0;
  std::string record;  // host path of NNN.txt
  std::string subject;
  std::string text;
  std::vector<std::string> recipients;  // "To: name <address>", "Cc: ..."
  std::vector<OutboxAttachment> attachments;
};

// What MAPISendMail answers: sent, or refused before anything is recorded.
enum class SendAnswer { kSend, kUserAbort, kFailure };

// The messages sent under the current root, in the order sent.
PLATFORM_API std::vector<OutboxMessage> Outbox();
// Records a message (its attachments' files must be readable): its number,
// or 0 when an attachment cannot be read (nothing is recorded then).
PLATFORM_API int RecordOutboxMessage(const OutboxMessage& message);
// The record's text: the "Subject:", "Text:", recipient and "Attachment:"
// lines (name, path, size) as NNN.txt holds them.
PLATFORM_API std::string OutboxRecordText(const OutboxMessage& message);
PLATFORM_API void SetSendAnswer(SendAnswer answer);
PLATFORM_API SendAnswer CurrentSendAnswer();

}  // namespace lumaro::mail
