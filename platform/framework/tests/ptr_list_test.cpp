// The pointer list's positions, insertion, removal and search.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/afxwin.h"

namespace {

// Builds a pointer list from the addresses of an int array and reads it back as numbers, so order
// and identity can both be checked. The walk relies on GetNext returning the item at the position
// and moving the position on, to null after the last.
std::vector<int> Values(const CPtrList& list) {
  std::vector<int> out;
  for (POSITION p = list.GetHeadPosition(); p;) out.push_back(*static_cast<int*>(list.GetNext(p)));
  return out;
}

}  // namespace

TEST(PtrList, PositionsWalkInsertAndRemove) {
  int v[6] = {0, 1, 2, 3, 4, 5};
  CPtrList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.RemoveHead(), nullptr);
  list.AddTail(&v[2]);
  list.AddHead(&v[1]);
  POSITION three = list.AddTail(&v[3]);
  list.InsertBefore(list.GetHeadPosition(), &v[0]);
  list.InsertAfter(three, &v[5]);
  // The list is 0, 1, 2, 3, 5 by now, so 4 goes in before the last item.
  list.InsertBefore(list.Find(&v[5]), &v[4]);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(list.GetCount(), 6);
  EXPECT_EQ(list.Find(&v[2], list.FindIndex(2)), nullptr);  // the search starts after the position
  EXPECT_EQ(list.GetAt(list.FindIndex(4)), &v[4]);
  list.RemoveAt(list.Find(&v[3]));
  EXPECT_EQ(list.RemoveHead(), &v[0]);
  EXPECT_EQ(list.RemoveTail(), &v[5]);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 4}));
  POSITION p = list.GetTailPosition();
  // GetPrev returns the item and then steps back, which leaves the position on 2.
  EXPECT_EQ(list.GetPrev(p), &v[4]);
  EXPECT_EQ(list.GetAt(p), &v[2]);
  list.SetAt(p, &v[3]);
  CPtrList more;
  // Adding a list adds its pointers 1, 3, 4 in order, at the head as well as at the tail.
  more.AddTail(&list);
  more.AddHead(&list);
  EXPECT_EQ(Values(more), (std::vector<int>{1, 3, 4, 1, 3, 4}));
  more.RemoveAll();
  EXPECT_EQ(more.GetCount(), 0);
  EXPECT_EQ(more.GetHeadPosition(), nullptr);
}
