#include "platform/framework/ptr_list.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)

struct CPtrList::Node : __POSITION {
  Node* next = nullptr;
  Node* prev = nullptr;
  void* data = nullptr;
};

CPtrList::Node* CPtrList::NodeOf(POSITION p) { return static_cast<Node*>(p); }

CPtrList::CPtrList(int) {}

CPtrList::~CPtrList() { RemoveAll(); }

void*& CPtrList::GetHead() { return head_->data; }
void* CPtrList::GetHead() const { return head_ ? head_->data : nullptr; }
void*& CPtrList::GetTail() { return tail_->data; }
void* CPtrList::GetTail() const { return tail_ ? tail_->data : nullptr; }

void* CPtrList::RemoveHead() {
  if (!head_) return nullptr;
  void* data = head_->data;
  RemoveAt(head_);
  return data;
}

void* CPtrList::RemoveTail() {
  if (!tail_) return nullptr;
  void* data = tail_->data;
  RemoveAt(tail_);
  return data;
}

POSITION CPtrList::AddHead(void* element) {
  return head_ ? InsertBefore(head_, element) : InsertAfter(nullptr, element);
}

POSITION CPtrList::AddTail(void* element) { return InsertAfter(tail_, element); }

void CPtrList::AddHead(CPtrList* other) {
  if (!other || other == this) return;
  for (Node* n = other->tail_; n; n = n->prev) AddHead(n->data);
}

void CPtrList::AddTail(CPtrList* other) {
  if (!other || other == this) return;
  for (Node* n = other->head_; n; n = n->next) AddTail(n->data);
}

void CPtrList::RemoveAll() {
  for (Node* n = head_; n;) {
    Node* next = n->next;
    delete n;
    n = next;
  }
  head_ = tail_ = nullptr;
  count_ = 0;
}

POSITION CPtrList::GetHeadPosition() const { return head_; }
POSITION CPtrList::GetTailPosition() const { return tail_; }

void*& CPtrList::GetNext(POSITION& p) {
  Node* n = NodeOf(p);
  p = n->next;
  return n->data;
}
void* CPtrList::GetNext(POSITION& p) const {
  Node* n = NodeOf(p);
  p = n->next;
  return n->data;
}
void*& CPtrList::GetPrev(POSITION& p) {
  Node* n = NodeOf(p);
  p = n->prev;
  return n->data;
}
void* CPtrList::GetPrev(POSITION& p) const {
  Node* n = NodeOf(p);
  p = n->prev;
  return n->data;
}
void*& CPtrList::GetAt(POSITION p) { return NodeOf(p)->data; }
void* CPtrList::GetAt(POSITION p) const { return NodeOf(p)->data; }
void CPtrList::SetAt(POSITION p, void* element) { NodeOf(p)->data = element; }

void CPtrList::RemoveAt(POSITION p) {
  Node* n = NodeOf(p);
  if (!n) return;
  (n->prev ? n->prev->next : head_) = n->next;
  (n->next ? n->next->prev : tail_) = n->prev;
  delete n;
  --count_;
}

POSITION CPtrList::InsertBefore(POSITION p, void* element) {
  Node* at = NodeOf(p);
  if (!at) return AddHead(element);
  Node* n = new Node;
  n->data = element;
  n->next = at;
  n->prev = at->prev;
  (at->prev ? at->prev->next : head_) = n;
  at->prev = n;
  ++count_;
  return n;
}

POSITION CPtrList::InsertAfter(POSITION p, void* element) {
  Node* at = NodeOf(p);
  Node* n = new Node;
  n->data = element;
  if (!at) {
    // Into an empty list (or at the tail when the list has one).
    n->prev = tail_;
    (tail_ ? tail_->next : head_) = n;
    tail_ = n;
  } else {
    n->prev = at;
    n->next = at->next;
    (at->next ? at->next->prev : tail_) = n;
    at->next = n;
  }
  ++count_;
  return n;
}

POSITION CPtrList::Find(void* element, POSITION start) const {
  for (Node* n = start ? NodeOf(start)->next : head_; n; n = n->next)
    if (n->data == element) return n;
  return nullptr;
}

POSITION CPtrList::FindIndex(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  Node* n = head_;
  while (index-- > 0) n = n->next;
  return n;
}
