// The cursor rules that record placement depends on.
#include "platform/lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pb;

namespace {
struct Rec {
  int64_t n = 0;
  std::string name;
};

std::vector<int64_t> numbers(List<Rec>& l) {
  std::vector<int64_t> v;
  for (auto& r : l) v.push_back(r.n);
  return v;
}

void fill(List<Rec>& l, std::initializer_list<int64_t> ns) {
  ClearList(l);
  for (auto n : ns) AddElement(l)->n = n;
}
}  // namespace

TEST(Lists, AddInsertsAfterCurrentOrAtHead) {
  List<Rec> l;
  fill(l, {1, 2, 3});  // after ClearList each add appends: the calls' order
  EXPECT_EQ(numbers(l), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(ListIndex(l), 2);

  ResetList(l);
  AddElement(l)->n = 0;  // no current element: the head, not the end
  EXPECT_EQ(numbers(l), (std::vector<int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(ListIndex(l), 0);

  SelectElement(l, 2);
  Rec* r = AddElement(l);
  EXPECT_EQ(r->n, 0);
  EXPECT_TRUE(r->name.empty());
  r->n = 9;
  EXPECT_EQ(numbers(l), (std::vector<int64_t>{0, 1, 2, 9, 3}));
  EXPECT_EQ(l.current(), r);
}

TEST(Lists, DeleteMakesThePreviousCurrent) {
  List<Rec> l;
  fill(l, {1, 2, 3});
  SelectElement(l, 1);
  EXPECT_EQ(DeleteElement(l)->n, 1);
  EXPECT_EQ(ListIndex(l), 0);

  FirstElement(l);
  EXPECT_EQ(DeleteElement(l), nullptr);  // the head went: no current element
  EXPECT_EQ(ListIndex(l), -1);
  EXPECT_EQ(NextElement(l)->n, 3);  // so a walk goes on with the new head

  fill(l, {1, 2, 3});
  FirstElement(l);
  EXPECT_EQ(DeleteElement(l, 1)->n, 2);  // flag 1: the new head is current
  EXPECT_EQ(ListIndex(l), 0);
}

TEST(Lists, DeletingInsideAWalkVisitsEveryElementOnce) {
  List<Rec> l;
  fill(l, {1, 2, 3, 4, 5});
  std::vector<int64_t> seen;
  ResetList(l);
  while (NextElement(l)) {
    seen.push_back(l().n);
    if (l().n % 2 == 1) DeleteElement(l);  // removes 1 (the head), 3 and 5
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(numbers(l), (std::vector<int64_t>{2, 4}));
}

TEST(Lists, NavigationAtTheEndsKeepsTheCursor) {
  List<Rec> l;
  EXPECT_EQ(FirstElement(l), nullptr);
  EXPECT_EQ(LastElement(l), nullptr);
  fill(l, {1, 2, 3});
  LastElement(l);
  EXPECT_EQ(NextElement(l), nullptr);
  EXPECT_EQ(l().n, 3);
  FirstElement(l);
  EXPECT_EQ(PreviousElement(l), nullptr);
  EXPECT_EQ(l().n, 1);
  EXPECT_EQ(SelectElement(l, 3), nullptr);
  EXPECT_EQ(ListIndex(l), -1);
  EXPECT_EQ(SelectElement(l, -1), nullptr);
  EXPECT_EQ(ListSize(l), 3);
}

TEST(Lists, MoveElementAndChangeCurrentKeepAddresses) {
  List<Rec> l;
  fill(l, {1, 2, 3, 4});
  Rec* two = SelectElement(l, 1);
  ChangeCurrentElement(l, two);
  EXPECT_EQ(ListIndex(l), 1);

  struct Case {
    int location;
    int refIndex;  // -1: no element given; 1: the moving element itself
    std::vector<int64_t> want;
  };
  for (const Case& c :
       {Case{1, -1, {2, 1, 3, 4}}, Case{2, -1, {1, 3, 4, 2}}, Case{3, 3, {1, 3, 2, 4}}, Case{4, 3, {1, 3, 4, 2}},
        Case{3, 0, {2, 1, 3, 4}}, Case{4, 0, {1, 2, 3, 4}},
        // nothing moves: an unknown location, no element, the element itself
        Case{0, -1, {1, 2, 3, 4}}, Case{5, 3, {1, 2, 3, 4}}, Case{3, -1, {1, 2, 3, 4}}, Case{4, 1, {1, 2, 3, 4}}}) {
    fill(l, {1, 2, 3, 4});
    Rec* moving = SelectElement(l, 1);
    Rec* ref = c.refIndex >= 0 ? SelectElement(l, c.refIndex) : nullptr;
    ChangeCurrentElement(l, moving);
    MoveElement(l, c.location, ref);
    EXPECT_EQ(numbers(l), c.want) << "location " << c.location;
    EXPECT_EQ(l.current(), moving);  // same element, same address
  }
}

TEST(Lists, CopyAndStableSorts) {
  List<Rec> l, copy;
  ClearList(l);
  const char* names[] = {"b", "A", "a", "B", "c"};
  int64_t n = 0;
  for (auto* s : names) {
    Rec* r = AddElement(l);
    r->name = s;
    r->n = n++;
  }
  CopyList(l, copy);
  EXPECT_EQ(numbers(copy), numbers(l));
  EXPECT_EQ(ListIndex(copy), -1);

  SortStructuredList(copy, SortNoCase, &Rec::name);
  EXPECT_EQ(numbers(copy), (std::vector<int64_t>{1, 2, 0, 3, 4}));  // stable
  SortStructuredList(copy, SortDescending, &Rec::n);
  EXPECT_EQ(numbers(copy), (std::vector<int64_t>{4, 3, 2, 1, 0}));

  List<std::string> words;
  for (auto* s : names) *AddElement(words) = s;
  SortList(words, SortAscending);
  std::vector<std::string> got(words.begin(), words.end());
  EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "a", "b", "c"}));
  std::string* a = FirstElement(words);
  ChangeCurrentElement(words, a);  // basic types convert back to their node too
  EXPECT_EQ(ListIndex(words), 0);
}

// Elements live in blocks of their list's own: across many blocks every
// element keeps its address, a removed element's place goes to a fresh,
// zero-filled one, and swapped lists take their elements' memory with them.
TEST(Lists, ElementsKeepTheirPlacesAcrossBlocksRemovalsAndSwaps) {
  List<Rec> l;
  std::vector<Rec*> places;
  for (int64_t i = 0; i < 1000; ++i) {
    Rec* r = AddElement(l);
    r->n = i;
    r->name = "record with a name too long to be kept inside the string " + std::to_string(i);
    places.push_back(r);
  }
  int64_t i = 0;
  for (Rec& r : l) {
    ASSERT_EQ(&r, places[static_cast<size_t>(i)]);
    EXPECT_EQ(r.n, i++);
  }

  SelectElement(l, 500);
  DeleteElement(l);  // 499 is current
  Rec* fresh = AddElement(l);
  EXPECT_EQ(fresh->n, 0);
  EXPECT_TRUE(fresh->name.empty());
  fresh->n = 500;
  EXPECT_EQ(ListIndex(l), 500);
  EXPECT_EQ(SelectElement(l, 999), places[999]);

  List<Rec> other;
  fill(other, {7, 8});
  l.swap(other);
  EXPECT_EQ(numbers(l), (std::vector<int64_t>{7, 8}));
  ClearList(other);  // the thousand records, from the blocks they came from
  for (int64_t k = 0; k < 300; ++k) {
    LastElement(l);
    AddElement(l)->n = 9 + k;
  }
  EXPECT_EQ(ListSize(l), 302);
  EXPECT_EQ(numbers(l)[2], 9);
  AddElement(other)->name = "again";
  EXPECT_EQ(FirstElement(other)->name, "again");
}
