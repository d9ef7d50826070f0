/*
 * Runs short scripts of operations on a fresh List and compares the answer, the count and Empty
 * after every step. The list stores pointers to the elements of items, so answers are checked as
 * item numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/printcore/list.h"

namespace {

// Each case: a script of operations and the expected answers.
TEST(List, OperationsTable) {
  int items[5] = {0, 1, 2, 3, 4};
  struct Step {
    char op;  // 'a' AddTail, 'g' Get, 'h' GetHead, 'p' Peek
    int arg;
    // An AddTail step expects 0 for success; the other operations expect the item number or -1.
    int expect;  // item number, -1 for null, or the AddTail result
    int count;   // Count afterwards
  };
  // Positions count from 0 and close up: after adding 0, 1, 2, Get(1) removes item 1 and Peek(1)
  // then finds item 2. Peek leaves the count unchanged.
  const std::vector<std::vector<Step>> scripts = {
      {{'h', 0, -1, 0}, {'p', 0, -1, 0}, {'g', 3, -1, 0}},
      {{'a', 0, 0, 1}, {'a', 1, 0, 2}, {'a', 2, 0, 3}, {'p', 0, 0, 3}, {'p', 1, 1, 3}, {'p', 2, 2, 3},
       {'p', 3, -1, 3}, {'p', 1, 1, 3}},
      {{'a', 0, 0, 1}, {'a', 1, 0, 2}, {'a', 2, 0, 3}, {'g', 1, 1, 2}, {'p', 1, 2, 2}, {'h', 0, 0, 1},
       {'h', 0, 2, 0}, {'h', 0, -1, 0}},
      {{'a', 3, 0, 1}, {'a', 4, 0, 2}, {'p', 1, 4, 2}, {'g', 0, 3, 1}, {'p', 0, 4, 1}, {'a', 0, 0, 2},
       {'p', 1, 0, 2}, {'g', 1, 0, 1}},
  };
  for (std::size_t s = 0; s < scripts.size(); ++s) {
    List list;
    for (const Step& step : scripts[s]) {
      int got = 0;
      void* item = nullptr;
      switch (step.op) {
        case 'a': got = list.AddTail(&items[step.arg]); break;
        case 'g': item = list.Get(static_cast<std::uint16_t>(step.arg)); break;
        case 'h': item = list.GetHead(); break;
        case 'p': item = list.Peek(static_cast<std::uint16_t>(step.arg)); break;
      }
      // Subtracting the array start turns the pointer back into its item number.
      if (step.op != 'a') got = item == nullptr ? -1 : static_cast<int*>(item) - items;
      EXPECT_EQ(got, step.expect) << "script " << s << " op " << step.op << step.arg;
      EXPECT_EQ(list.Count(), step.count) << "script " << s;
      EXPECT_EQ(list.Empty() != 0, step.count == 0);
    }
  }
}

}  // namespace
