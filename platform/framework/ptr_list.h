// CPtrList: the framework's doubly linked list of untyped pointers, walked
// with POSITION values (a POSITION names one element; NULL is past the end).
#pragma once

#include "platform/framework/framework_export.h"
#include "platform/framework/object.h"

struct __POSITION {};
using POSITION = __POSITION*;

class FRAMEWORK_API CPtrList : public CObject {
  DECLARE_DYNAMIC(CPtrList)
 public:
  explicit CPtrList(int block_size = 10);
  ~CPtrList() override;
  CPtrList(const CPtrList&) = delete;
  CPtrList& operator=(const CPtrList&) = delete;

  int GetCount() const { return count_; }
  BOOL IsEmpty() const { return count_ == 0; }

  void*& GetHead();
  void* GetHead() const;
  void*& GetTail();
  void* GetTail() const;
  void* RemoveHead();
  void* RemoveTail();
  POSITION AddHead(void* element);
  POSITION AddTail(void* element);
  void AddHead(CPtrList* other);
  void AddTail(CPtrList* other);
  void RemoveAll();

  POSITION GetHeadPosition() const;
  POSITION GetTailPosition() const;
  // The element at `position`; `position` moves to the next (previous) one.
  void*& GetNext(POSITION& position);
  void* GetNext(POSITION& position) const;
  void*& GetPrev(POSITION& position);
  void* GetPrev(POSITION& position) const;
  void*& GetAt(POSITION position);
  void* GetAt(POSITION position) const;
  void SetAt(POSITION position, void* element);
  void RemoveAt(POSITION position);
  POSITION InsertBefore(POSITION position, void* element);
  POSITION InsertAfter(POSITION position, void* element);
  // The first position holding `element` after `start` (from the head when NULL).
  POSITION Find(void* element, POSITION start = nullptr) const;
  POSITION FindIndex(int index) const;

 private:
  struct Node;
  static Node* NodeOf(POSITION p);
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  int count_ = 0;
};
