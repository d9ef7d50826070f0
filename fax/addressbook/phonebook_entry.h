// The phone book's entries: persons and groups with their cross-reference
// numbers, record numbers and speed-dial slots, their names, list columns and
// order, and the record bodies they are stored as.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fax/addressbook/phonebook_record.h"

namespace dialcard {

inline constexpr int kKindBase = 0;
inline constexpr int kKindPerson = 1;
inline constexpr int kKindGroup = 2;
inline constexpr std::int16_t kNoSlot = -1;
inline constexpr int kSpeedDialSlots = 100;
inline constexpr std::size_t kMaxGroupMembers = 80;
inline constexpr std::size_t kSpeedDialNameLength = 16;

class PersonEntry;
class GroupEntry;

// True when the user's language is one that writes the family name first
// (abbreviated language name "ch..." or "kor...").
bool FamilyNameFirst();

class PhoneBookEntry {
 public:
  PhoneBookEntry() = default;
  PhoneBookEntry(std::uint32_t cross_ref, std::int32_t record) : cross_ref_(cross_ref), record_(record) {}
  // Clears the entry's slot, takes it out of its map and unlinks the other
  // side of its memberships.
  virtual ~PhoneBookEntry();
  PhoneBookEntry(const PhoneBookEntry&) = delete;
  PhoneBookEntry& operator=(const PhoneBookEntry&) = delete;

  virtual std::string DisplayName(bool reversed = false) const = 0;
  virtual bool MatchesName(const std::string&) const { return false; }
  virtual int Kind() const { return kKindBase; }

  std::uint32_t CrossRef() const { return cross_ref_; }
  void SetCrossRef(std::uint32_t number) { cross_ref_ = number; }
  std::int32_t RecordNumber() const { return record_; }
  void SetRecordNumber(std::int32_t number) { record_ = number; }

  // <0, 0 or >0: this entry against another in the order of a list column.
  virtual int Compare(const PhoneBookEntry& other, int column) const = 0;
  virtual std::string SortKey(int column) const = 0;
  virtual std::string ColumnText(int column) const = 0;

  std::int16_t Slot() const { return slot_; }
  std::string SlotText() const;
  std::int16_t PreviousSlot() const { return previous_slot_; }
  // 0 when the slot is the one held; otherwise 1, the held slot becoming the
  // previous one and the speed-dial table following.
  int SetSlot(std::int16_t slot);
  void SetPreviousSlot(std::int16_t slot) { previous_slot_ = slot; }

  virtual void WriteBody(RecordBuffer& record) const = 0;
  virtual void ReadBody(const RecordBuffer& record) = 0;

 protected:
  std::uint32_t cross_ref_ = 0;
  std::int32_t record_ = 0;
  std::int16_t slot_ = kNoSlot;
  std::int16_t previous_slot_ = kNoSlot;
};

class PersonEntry : public PhoneBookEntry {
 public:
  PersonEntry() = default;
  PersonEntry(std::uint32_t cross_ref, std::int32_t record) : PhoneBookEntry(cross_ref, record) {}
  PersonEntry(std::string title, std::string first, std::string last, std::string fax, std::string voice,
              std::string company, std::string notes = {});
  ~PersonEntry() override;

  std::string DisplayName(bool reversed = false) const override;
  int Kind() const override { return kKindPerson; }
  int Compare(const PhoneBookEntry& other, int column) const override;
  std::string SortKey(int column) const override;
  std::string ColumnText(int column) const override;
  void WriteBody(RecordBuffer& record) const override;
  void ReadBody(const RecordBuffer& record) override;

  std::string FullName(bool reversed) const;
  std::string ShortName(bool reversed) const;
  std::string SpeedDialName() const;

  const std::string& Title() const { return title_; }
  const std::string& First() const { return first_; }
  const std::string& Last() const { return last_; }
  const std::string& Company() const { return company_; }
  const std::string& Fax() const { return fax_; }
  const std::string& Voice() const { return voice_; }
  const std::string& Notes() const { return notes_; }
  void SetTitle(std::string v) { title_ = std::move(v); }
  void SetFirst(std::string v) {
    first_ = std::move(v);
    name_key_state_ = kNameKeyUnknown;
  }
  void SetLast(std::string v) {
    last_ = std::move(v);
    name_key_state_ = kNameKeyUnknown;
  }
  // The name column's sort key upper-cased, or null for a name with bytes
  // above 0x7F: ASCII case rules are alike under every code page, so the key
  // is kept while the name is unchanged, and a sort compares it directly.
  const std::string* AsciiNameKey() const;
  void SetCompany(std::string v) { company_ = std::move(v); }
  void SetFax(std::string v) { fax_ = std::move(v); }
  void SetVoice(std::string v) { voice_ = std::move(v); }
  void SetNotes(std::string v) { notes_ = std::move(v); }

  // With back_link the group's member list follows.
  void AddGroup(GroupEntry* group, bool back_link);
  void RemoveGroup(GroupEntry* group, bool back_link);
  bool IsMemberOf(const GroupEntry* group) const;
  const std::vector<GroupEntry*>& Groups() const { return groups_; }

 private:
  std::string title_, first_, last_, company_, fax_, voice_, notes_;
  std::vector<GroupEntry*> groups_;
  enum : std::uint8_t { kNameKeyUnknown, kNameKeyAscii, kNameKeyNotAscii };
  mutable std::uint8_t name_key_state_ = kNameKeyUnknown;
  mutable std::string name_key_;
};

class GroupEntry : public PhoneBookEntry {
 public:
  GroupEntry() = default;
  GroupEntry(std::uint32_t cross_ref, std::int32_t record) : PhoneBookEntry(cross_ref, record) {}
  explicit GroupEntry(std::string name) : name_(std::move(name)) {}
  ~GroupEntry() override;

  std::string DisplayName(bool = false) const override { return name_; }
  bool MatchesName(const std::string& name) const override { return name == name_; }
  int Kind() const override { return kKindGroup; }
  int Compare(const PhoneBookEntry& other, int column) const override;
  std::string SortKey(int column) const override;
  std::string ColumnText(int column) const override;
  // Stores at most 80 members; the caller warns about the rest.
  void WriteBody(RecordBuffer& record) const override;
  void ReadBody(const RecordBuffer& record) override;
  // Re-reads a group another program changed: members kept, added and dropped
  // on both sides; a member number no person has is reported and skipped.
  void UpdateFromBody(const RecordBuffer& record);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  void AddMember(PersonEntry* person, bool back_link);
  void RemoveMember(PersonEntry* person, bool back_link);
  void RemoveAllMembers(bool back_link);
  bool HasMember(const PersonEntry* person) const;
  std::size_t MemberCount() const { return members_.size(); }
  const std::vector<PersonEntry*>& Members() const { return members_; }
  // One byte per member, its slot or 0 when it has none, at most 20.
  std::vector<std::uint8_t> MemberSlots() const;

 private:
  void ReadMembers(const RecordBuffer& record, std::vector<PersonEntry*>* kept, bool report_missing);

  std::string name_;
  std::vector<PersonEntry*> members_;
};

}  // namespace dialcard
