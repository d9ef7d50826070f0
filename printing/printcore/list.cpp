/*
 * Chains untyped pointers in the order they were added. Get and Peek both find their node through
 * Locate, which moves the cursor, so even Peek writes to the list and threads sharing one need a
 * lock.
 */
#include "printing/printcore/list.h"

#include <new>

List::List() = default;

List::~List() {
  while (head_ != nullptr) Remove(head_);
}

std::int32_t List::AddTail(void* item) {
  // One more item would wrap the 16-bit count to 0.
  if (count_ == 0xFFFF) return -3;
  Node* node = new (std::nothrow) Node{item, tail_, nullptr};
  if (node == nullptr) return -3;
  (tail_ != nullptr ? tail_->next : head_) = node;
  tail_ = node;
  ++count_;
  return 0;
}

List::Node* List::Locate(std::uint16_t index) {
  if (index >= count_) return nullptr;
  Node* node;
  std::uint16_t at;
  // The cursor helps only forwards: from 5, index 7 takes two steps, while index 4 takes four from
  // the head.
  if (cursor_ != nullptr && index >= cursorIndex_) {
    node = cursor_;
    at = cursorIndex_;
  } else {
    node = head_;
    at = 0;
  }
  while (at < index) {
    node = node->next;
    ++at;
  }
  cursor_ = node;
  cursorIndex_ = at;
  return node;
}

void List::Remove(Node* node) {
  (node->previous != nullptr ? node->previous->next : head_) = node->next;
  (node->next != nullptr ? node->next->previous : tail_) = node->previous;
  --count_;
  // It could also be the node freed next.
  cursor_ = nullptr;  // positions after the node moved
  delete node;
}

void* List::Get(std::uint16_t index) {
  Node* node = Locate(index);
  if (node == nullptr) return nullptr;
  void* item = node->item;
  Remove(node);
  return item;
}

void* List::GetHead() { return Get(0); }

void* List::Peek(std::uint16_t index) {
  Node* node = Locate(index);
  return node != nullptr ? node->item : nullptr;
}
