// The send-fax state file, little-endian: a sequence of blocks, each a u32
// length, a u32 ID and that many bytes. Block 1 is the 68-byte header
//    0 u32 cover name present   4 u32 subject present   8 u32 note present
//   12 u32 PC file name present (always 0)   16 u16 recipient count
//   18 u16 not written   20 u32 list mode   24 u32 cover mode
//   28 u32 second mode   32 u32 paper mode   36 u32 cover page box on
//   40 u32 not written   44 u32 paper fax box on   48 u32 has PC document
//   52 u32 send type   56 u32 send time   60 u32 colour flag
//   64 u32 resolution
// followed by one 248-byte slot per recipient
//    0 u32 cross-reference number (0 temporary)   4 u32 244
//    8 title (13)   21 first name (33)   54 last name (33)   87 company (65)
//  152 fax number (47)   199 voice number (47)   246 two bytes not written
// Blocks 2 to 4 hold a zero-ended text in a buffer of the block's length.
// A "present" word is non-zero when its block follows; only zero or not
// is read back.
#include "fax/addressbook/send_fax_state_file.h"

#include <cstring>

#include "fax/addressbook/recipient_info.h"
#include "platform/base/byte_order.h"

namespace dialcard {
namespace {

enum : std::size_t {
  kHdrCoverName = 0, kHdrSubject = 4, kHdrNote = 8, kHdrPcFile = 12, kHdrCount = 16, kHdrListMode = 20,
  kHdrCoverMode = 24, kHdrSecondMode = 28, kHdrPaperMode = 32, kHdrCoverOn = 36, kHdrPaperOn = 44,
  kHdrHasPcDocument = 48, kHdrSendType = 52, kHdrSendTime = 56, kHdrColourFlag = 60, kHdrResolution = 64,
};
// Slot fields: the recipient record's, 4 bytes further on.
constexpr std::size_t kSlotCrossRef = 0, kSlotRecord = 4;
constexpr TextField kSlotFields[] = {kRiTitle, kRiFirst, kRiLast, kRiCompany, kRiFax, kRiVoice};

std::string* SlotText(SavedRecipient& r, int i) {
  std::string* texts[] = {&r.title, &r.first, &r.last, &r.company, &r.fax, &r.voice};
  return texts[i];
}

std::vector<std::uint8_t> TextBody(const StateText& t) {
  std::vector<std::uint8_t> body(t.length, 0);
  if (t.length > 0) std::memcpy(body.data(), t.text.data(), std::min<std::size_t>(t.text.size(), t.length - 1));
  return body;
}

void Append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// The next block's body when it has this ID and fits the file and the
// memory manager; the reader stands behind it.
std::optional<std::span<const std::uint8_t>> ReadBlock(lumaro::ByteReader& in, std::uint32_t id,
                                                       std::uint32_t minimum) {
  std::uint32_t length = in.LE32();
  std::uint32_t got_id = in.LE32();
  if (!in.ok() || got_id != id || length < minimum) return std::nullopt;
  if (length > kStateLongestBlock || length > in.remaining()) return std::nullopt;
  return in.Bytes(length);
}

StateText TextOf(std::span<const std::uint8_t> body) {
  const char* p = reinterpret_cast<const char*>(body.data());
  return StateText{std::string(p, strnlen(p, body.size())), static_cast<std::uint32_t>(body.size())};
}

}  // namespace

std::vector<std::uint8_t> EncodeStateBlock(std::uint32_t id, std::span<const std::uint8_t> body) {
  std::vector<std::uint8_t> out(8);
  lumaro::StoreLE32(out.data(), static_cast<std::uint32_t>(body.size()));
  lumaro::StoreLE32(out.data() + 4, id);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<std::uint8_t> EncodeSendFaxState(const SendFaxState& s) {
  const std::size_t count = s.recipients.size();
  std::vector<std::uint8_t> header(kStateHeaderSize + kStateSlotSize * count, 0);
  std::uint8_t* h = header.data();
  // The present words carry the block's ID: any non-zero value says so.
  lumaro::StoreLE32(h + kHdrCoverName, s.cover_name ? std::uint32_t{kStateCoverName} : 0u);
  lumaro::StoreLE32(h + kHdrSubject, s.subject ? std::uint32_t{kStateSubject} : 0u);
  lumaro::StoreLE32(h + kHdrNote, s.note ? std::uint32_t{kStateNote} : 0u);
  lumaro::StoreLE32(h + kHdrPcFile, 0);
  lumaro::StoreLE16(h + kHdrCount, static_cast<std::uint16_t>(count));
  lumaro::StoreLE32(h + kHdrListMode, s.list_mode);
  lumaro::StoreLE32(h + kHdrCoverMode, s.cover_mode);
  lumaro::StoreLE32(h + kHdrSecondMode, s.second_mode);
  lumaro::StoreLE32(h + kHdrPaperMode, s.paper_mode);
  lumaro::StoreLE32(h + kHdrCoverOn, s.cover_on);
  lumaro::StoreLE32(h + kHdrPaperOn, s.paper_on);
  lumaro::StoreLE32(h + kHdrHasPcDocument, s.has_pc_document);
  lumaro::StoreLE32(h + kHdrSendType, s.send_type);
  lumaro::StoreLE32(h + kHdrSendTime, s.send_time);
  lumaro::StoreLE32(h + kHdrColourFlag, s.colour_flag);
  lumaro::StoreLE32(h + kHdrResolution, s.resolution);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* slot = h + kStateHeaderSize + kStateSlotSize * i;
    SavedRecipient r = s.recipients[i];
    lumaro::StoreLE32(slot + kSlotCrossRef, r.cross_ref);
    lumaro::StoreLE32(slot + kSlotRecord, kRecipientInfoSize);
    for (int f = 0; f < 6; ++f) PutRecipientText(slot + kSlotRecord, kSlotFields[f], *SlotText(r, f));
  }
  std::vector<std::uint8_t> out = EncodeStateBlock(kStateHeader, header);
  std::pair<std::uint32_t, const std::optional<StateText>*> texts[] = {
      {kStateCoverName, &s.cover_name}, {kStateSubject, &s.subject}, {kStateNote, &s.note}};
  for (auto [id, text] : texts)
    if (*text) Append(out, EncodeStateBlock(id, TextBody(**text)));
  return out;
}

std::optional<SendFaxState> DecodeSendFaxState(std::span<const std::uint8_t> bytes) {
  lumaro::ByteReader in(bytes);
  auto header = ReadBlock(in, kStateHeader, kStateHeaderSize);
  if (!header) return std::nullopt;
  const std::uint8_t* h = header->data();
  const std::uint16_t count = lumaro::LoadLE16(h + kHdrCount);
  // A header whose count disagrees with its own length is not trusted.
  if (header->size() != kStateHeaderSize + std::size_t{kStateSlotSize} * count) return std::nullopt;
  SendFaxState s;
  s.list_mode = lumaro::LoadLE32(h + kHdrListMode);
  s.cover_mode = lumaro::LoadLE32(h + kHdrCoverMode);
  s.second_mode = lumaro::LoadLE32(h + kHdrSecondMode);
  s.paper_mode = lumaro::LoadLE32(h + kHdrPaperMode);
  s.cover_on = lumaro::LoadLE32(h + kHdrCoverOn);
  s.paper_on = lumaro::LoadLE32(h + kHdrPaperOn);
  s.has_pc_document = lumaro::LoadLE32(h + kHdrHasPcDocument);
  s.send_type = lumaro::LoadLE32(h + kHdrSendType);
  s.send_time = lumaro::LoadLE32(h + kHdrSendTime);
  s.colour_flag = lumaro::LoadLE32(h + kHdrColourFlag);
  s.resolution = lumaro::LoadLE32(h + kHdrResolution);
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint8_t* slot = h + kStateHeaderSize + std::size_t{kStateSlotSize} * i;
    SavedRecipient r;
    r.cross_ref = lumaro::LoadLE32(slot + kSlotCrossRef);
    for (int f = 0; f < 6; ++f) *SlotText(r, f) = TakeRecipientText(slot + kSlotRecord, kSlotFields[f]);
    s.recipients.push_back(std::move(r));
  }
  std::pair<std::uint32_t, std::optional<StateText>*> texts[] = {{kStateCoverName, &s.cover_name},
                                                                 {kStateSubject, &s.subject},
                                                                 {kStateNote, &s.note},
                                                                 {kStatePcFile, &s.pc_file}};
  std::size_t present_at = kHdrCoverName;
  for (auto [id, text] : texts) {
    bool present = lumaro::LoadLE32(h + present_at) != 0;
    present_at += 4;
    if (!present) continue;
    auto body = ReadBlock(in, id, 0);
    if (!body) break;
    *text = TextOf(*body);
  }
  return s;
}

}  // namespace dialcard
