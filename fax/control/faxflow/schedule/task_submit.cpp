// Submitting the job's tasks, one per recipient, with their cover pages.
#include <cstdint>
#include <vector>

#include "devgate/devgate_utils.h"
#include "fax/addressbook/recipient_info.h"
#include "fax/control/faxflow/schedule/fax_job.h"
#include "fax/control/faxflow/schedule/send_fax_session.h"
#include "fax/control/faxflow/schedule/task_fields.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "platform/base/byte_order.h"

namespace faxflow {
namespace {

constexpr int kCoverPageClass = 1;
constexpr int kPcxFormat = 4;
constexpr int kJpgFormat = 5;

// The queue answers its result in the low 16 bits.
bool QueueFailed(LONG r) { return static_cast<SHORT>(r & 0xFFFF) < 0; }

// Ties the queue's load to a scope, so that each early return in SubmitTasks unloads it. Only a
// load that succeeded is undone, and copying is barred because a copy would unload a second time.
class QueueLoad {
 public:
  QueueLoad() : loaded_(QXCASLoad(0) == 0) {}
  ~QueueLoad() {
    if (loaded_) QXCASUnLoad(0);
  }
  QueueLoad(const QueueLoad&) = delete;
  QueueLoad& operator=(const QueueLoad&) = delete;
  bool loaded() const { return loaded_; }

 private:
  bool loaded_;
};

}  // namespace

// Makes the page file first, asks for its name, then has the dialog draw into that path. Returns 0
// for success and a negative value for failure; a positive answer from the dialog counts as
// success.
LONG CreateCoverPage(SendFaxSession& dialog, const FaxJob& job, int recipient, int pages) {
  std::string page_spec = job.PageSpec(recipient);
  bool colour = dialog.Colour();
  // The recipient's class 1 pages are cleared first, so that a cover from an earlier try, perhaps
  // in the other format, does not stay beside the new one.
  DeletePageFiles(page_spec.c_str(), kCoverPageClass);
  if (CreatePageFile(page_spec.c_str(), kCoverPageClass, colour ? "JPG" : "PCX") < 0) return -1;
  char path[MAX_PATH] = {};
  if (GetPageFileName(page_spec.c_str(), kCoverPageClass, recipient, path, sizeof path) < 0) return -1;
  LONG r = dialog.CreateCoverPage(recipient, pages, path, colour ? kJpgFormat : kPcxFormat);
  return r < 0 ? r : 0;
}

// Each recipient's task carries the document's pages and its own cover
// page, so the count is the job's pages outside class 1, plus one for a
// cover: the other recipients' covers are not part of this fax.
LONG SubmitTasks(SendFaxSession& dialog, const FaxJob& job, int& submitted) {
  // Set before the first return, so the caller can rely on it after a failure too: it then tells
  // how many tasks were already queued, and those are not withdrawn here.
  submitted = 0;
  QueueLoad queue;
  if (!queue.loaded()) return -1;
  LONG count = dialog.RecipientCount();
  if (count <= 0) return -1;
  LONG send_time = static_cast<LONG>(dialog.SendTime());
  DWORD transfer = TransferTypeOf(dialog.Resolution());
  DWORD colour = ColourOf(dialog.Colour());
  bool paper = dialog.HasPaperDocument();
  int tray_pages = CountPageFiles(job.path.c_str(), 3);
  DWORD tray_flag = tray_pages == 0 && paper ? 1 : 0;
  // Taken once, before the loop makes covers. With 5 page files of which 2 are covers this is 3,
  // and a recipient with a cover gets 4 pages.
  int document_pages = CountPageFiles(job.path.c_str(), 0) - CountPageFiles(job.path.c_str(), kCoverPageClass);
  std::string language = UserLanguage();
  for (int n = 1; n <= count; ++n) {
    std::vector<std::uint8_t> info(dialcard::kRecipientInfoSize, 0);
    // The record opens with its own size, which must be in place before the dialog is asked to
    // fill it.
    lumaro::StoreLE32(info.data(), dialcard::kRecipientInfoSize);
    if (!dialog.RecipientRecord(n, info.data())) return -1;
    LONG cover_result = 0;
    bool cover = dialog.HasCoverPage(n);
    int pages = document_pages + (cover ? 1 : 0);
    if (cover) cover_result = CreateCoverPage(dialog, job, n, pages);
    using dialcard::TakeRecipientText;
    std::string name = TaskName(TakeRecipientText(info.data(), dialcard::kRiTitle),
                                TakeRecipientText(info.data(), dialcard::kRiFirst),
                                TakeRecipientText(info.data(), dialcard::kRiLast),
                                TakeRecipientText(info.data(), dialcard::kRiCompany), language);
    std::string number = TakeRecipientText(info.data(), dialcard::kRiFax);
    PackedMoment due = DueMoment(send_time, lumaro::crt::time(nullptr));
    auto record = JobFileRecord(job.PageSpec(n), pages);
    LONG r = QXCASSubmitATaskEx(number.c_str(), name.c_str(), transfer, colour, due.time, due.date, tray_flag,
                                pages > 0 ? 1 : 0, pages > 0 ? record.data() : nullptr, static_cast<DWORD>(pages));
    if (QueueFailed(r)) return -1;
    ++submitted;
    // A failed cover does not hold back its own recipient's task: that task is submitted and
    // counted first, then the cover's error ends the loop before the next recipient.
    if (cover_result < 0) return cover_result;
  }
  return 0;
}

}  // namespace faxflow
