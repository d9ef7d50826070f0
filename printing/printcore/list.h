// A doubly linked list of untyped items with a cursor that remembers the last
// position looked up, so that walking the list by index takes one step a time.
#pragma once

#include <cstdint>

#include "printing/printcore/printcore_api.h"

class PRINTCORE_API List {
 public:
  List();
  virtual ~List();  // removes the items; the items themselves are not freed
  List(const List&) = delete;
  List& operator=(const List&) = delete;

  // 0, or -3 when no memory is left.
  std::int32_t AddTail(void* item);
  std::uint16_t Count() const { return count_; }
  int Empty() const { return count_ == 0; }
  // Removes the item at the zero-based position and returns it; null past the end.
  void* Get(std::uint16_t index);
  void* GetHead();
  // The item at the position, the list unchanged; null past the end.
  void* Peek(std::uint16_t index);

 private:
  struct Node {
    void* item;
    Node* previous;
    Node* next;
  };
  Node* Locate(std::uint16_t index);
  void Remove(Node* node);

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  std::uint16_t count_ = 0;
  Node* cursor_ = nullptr;
  std::uint16_t cursorIndex_ = 0;
};
