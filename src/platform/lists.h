// Lists with a current element.
//
// The designer keeps its project in global lists and places new records
// "after the current element", so the cursor rules below are load-bearing:
// AddElement inserts after the current element (at the head when there is
// none), DeleteElement makes the previous element current, and an element
// keeps its address for as long as it stays in its list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PB_LISTS_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PB_LISTS_POISON 1
#endif
#endif

#ifdef PB_LISTS_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace pb {

namespace detail {

// Where the nodes of one list live: in blocks of the list's own, each twice
// as large as the one before, and a removed node's place goes to the next
// one added. So the elements of a list made in one go lie in order in
// memory, which the processor reads ahead; allocated one by one, the
// records of a large project lay scattered among the toolkit's objects and
// a walk along them waited for memory at every record. Under
// AddressSanitizer a removed node's place is poisoned and never taken
// again, so that an element used after its removal is still caught.
template <class Node>
class NodePool {
 public:
  NodePool() = default;
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  void* take() {
    if (free_) return std::exchange(free_, free_->next);
    if (used_ == capacity_) grow();
    return &blocks_.back()[used_++];
  }
  void give(void* node) {
#ifdef PB_LISTS_POISON
    ASAN_POISON_MEMORY_REGION(node, sizeof(Node));
#else
    free_ = new (node) Free{free_};
#endif
  }
  // Every node taken must have been destroyed.
  void release() {
    blocks_.clear();
    free_ = nullptr;
    used_ = capacity_ = 0;
  }
  void swap(NodePool& other) {
    blocks_.swap(other.blocks_);
    std::swap(free_, other.free_);
    std::swap(used_, other.used_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  // A large node starts a cache line, so that its links and its first
  // fields are read at once.
  static constexpr std::size_t kCacheLine = 64;
  struct alignas(sizeof(Node) > kCacheLine ? std::max(alignof(Node), kCacheLine) : alignof(Node)) Slot {
    std::byte bytes[sizeof(Node)];
  };
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kFirstBlock = 8;
  static constexpr std::size_t kLargestBlock = 256;

  void grow() {
    capacity_ = capacity_ == 0 ? kFirstBlock : std::min(capacity_ * 2, kLargestBlock);
    blocks_.push_back(std::make_unique_for_overwrite<Slot[]>(capacity_));
    used_ = 0;
  }

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  Free* free_ = nullptr;
  std::size_t used_ = 0;      // slots handed out from the newest block
  std::size_t capacity_ = 0;  // slots in the newest block
};

// Records are stored as the base of their node so that a pointer to a
// record converts back to its node without a search (ChangeCurrentElement,
// MoveElement). Basic types get a one-member wrapper.
template <class T, bool IsClass = std::is_class_v<T> && !std::is_final_v<T>>
struct Holder : T {
  Holder() : T() {}
  Holder(const T& v) : T(v) {}
  T& value() { return *this; }
  const T& value() const { return *this; }
};
template <class T>
struct Holder<T, false> {
  T v{};
  Holder() = default;
  Holder(const T& x) : v(x) {}
  T& value() { return v; }
  const T& value() const { return v; }
};
}  // namespace detail

template <class T>
class List {
  struct Node;
  // The links come first: a walk along the list reads each element's first
  // fields from the cache line it read the link from.
  struct Links {
    Node* prev = nullptr;
    Node* next = nullptr;
  };
  struct Node : Links, detail::Holder<T> {
    using detail::Holder<T>::Holder;
  };

 public:
  List() = default;
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  ~List() { clear(); }

  // --- the list commands ---------------------------------------------------

  // A zero-filled element right after the current one (or at the head).
  T* add() { return link(make()); }

  // Removes the current element; the one before becomes current. When the
  // head was removed there is no current element, unless keepFirst asks for
  // the new head (flag 1 of DeleteElement).
  T* remove(bool keepFirst = false) {
    Node* n = cur_;
    if (!n) return nullptr;
    Node* before = n->prev;
    unlink(n);
    destroy(n);
    cur_ = before;
    if (!cur_ && keepFirst) cur_ = head_;
    return cur_ ? &cur_->value() : nullptr;
  }

  void reset() { cur_ = nullptr; }

  T* next() {
    Node* n = cur_ ? cur_->next : head_;
    if (!n) return nullptr;
    cur_ = n;
    return &n->value();
  }

  // From no current element, PreviousElement stays at none: it only walks
  // towards the head from an element.
  T* previous() {
    if (!cur_ || !cur_->prev) return nullptr;
    cur_ = cur_->prev;
    return &cur_->value();
  }

  T* first() {
    cur_ = head_;
    return cur_ ? &cur_->value() : nullptr;
  }
  T* last() {
    cur_ = tail_;
    return cur_ ? &cur_->value() : nullptr;
  }

  // Out of range leaves no current element.
  T* select(int64_t index) {
    cur_ = nullptr;
    if (index < 0 || index >= static_cast<int64_t>(size_)) return nullptr;
    Node* n;
    if (index < static_cast<int64_t>(size_) / 2) {
      n = head_;
      for (int64_t i = 0; i < index; ++i) n = n->next;
    } else {
      n = tail_;
      for (int64_t i = static_cast<int64_t>(size_) - 1; i > index; --i) n = n->prev;
    }
    cur_ = n;
    return &n->value();
  }

  // The element must belong to this list.
  void change(T* element) { cur_ = element ? nodeOf(element) : nullptr; }

  enum Location { Head = 1, Tail = 2, Before = 3, After = 4 };
  // Moves the current element; it stays current. Any other location, or
  // Before/After without another element, leaves the list as it is.
  void move(int location, T* element = nullptr) {
    Node* n = cur_;
    if (!n || location < Head || location > After) return;
    Node* ref = element ? nodeOf(element) : nullptr;
    if ((location == Before || location == After) && (!ref || ref == n)) return;
    unlink(n);
    switch (location) {
      case Head: insertAfter(n, nullptr); break;
      case Tail: insertAfter(n, tail_); break;
      case Before: insertAfter(n, ref->prev); break;
      default: insertAfter(n, ref); break;
    }
    cur_ = n;
  }

  int64_t index() const {
    if (!cur_) return -1;
    int64_t i = 0;
    for (Node* n = head_; n != cur_; n = n->next) ++i;
    return i;
  }

  int64_t size() const { return static_cast<int64_t>(size_); }

  void clear() {
    Node* n = head_;
    while (n) {
      Node* nx = n->next;
      destroy(n);
      n = nx;
    }
    pool_.release();
    head_ = tail_ = cur_ = nullptr;
    size_ = 0;
  }

  // Exchanges the elements and current elements of two lists: no element
  // is copied or moved, and each keeps its address.
  void swap(List& other) {
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
    std::swap(cur_, other.cur_);
    std::swap(size_, other.size_);
    pool_.swap(other.pool_);
  }

  // Element-by-element copy; the copy has no current element.
  void copyFrom(const List& src) {
    if (&src == this) return;
    clear();
    for (Node* n = src.head_; n; n = n->next) insertAfter(make(n->value()), tail_);
  }

  // Stable sort by a key function; the current element stays the same
  // element.
  template <class Less>
  void sort(Less less) {
    std::vector<Node*> nodes;
    nodes.reserve(size_);
    for (Node* n = head_; n; n = n->next) nodes.push_back(n);
    std::stable_sort(nodes.begin(), nodes.end(), [&](Node* a, Node* b) { return less(a->value(), b->value()); });
    head_ = tail_ = nullptr;
    size_ = 0;
    for (Node* n : nodes) insertAfter(n, tail_);
  }

  // --- access --------------------------------------------------------------

  T* current() { return cur_ ? &cur_->value() : nullptr; }
  const T* current() const { return cur_ ? &cur_->value() : nullptr; }
  // The current element, as the list's name stands for it in the original
  // procedures. Only valid while there is one.
  T& operator()() { return cur_->value(); }

  bool empty() const { return size_ == 0; }

  // Plain iteration that leaves the cursor alone.
  template <class Ptr, class Ref, class N>
  struct Iter {
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Ptr;
    using reference = Ref;
    N* n;
    Ref operator*() const { return n->value(); }
    Ptr operator->() const { return &n->value(); }
    Iter& operator++() {
      n = n->next;
      return *this;
    }
    bool operator!=(const Iter& o) const { return n != o.n; }
    bool operator==(const Iter& o) const { return n == o.n; }
  };
  using iterator = Iter<T*, T&, Node>;
  using const_iterator = Iter<const T*, const T&, const Node>;
  iterator begin() { return {head_}; }
  iterator end() { return {nullptr}; }
  const_iterator begin() const { return {head_}; }
  const_iterator end() const { return {nullptr}; }

  // Neighbours of an element without moving the cursor.
  T* after(T* element) {
    Node* n = nodeOf(element)->next;
    return n ? &n->value() : nullptr;
  }
  T* before(T* element) {
    Node* n = nodeOf(element)->prev;
    return n ? &n->value() : nullptr;
  }
  T* head() { return head_ ? &head_->value() : nullptr; }
  T* tail() { return tail_ ? &tail_->value() : nullptr; }

 private:
  static Node* nodeOf(T* element) {
    if constexpr (std::is_class_v<T> && !std::is_final_v<T>) {
      return static_cast<Node*>(static_cast<detail::Holder<T>*>(element));
    } else {
      // The wrapper's only member sits at its start (standard layout).
      return static_cast<Node*>(reinterpret_cast<detail::Holder<T>*>(element));
    }
  }

  template <class... Args>
  Node* make(const Args&... args) {
    void* place = pool_.take();
    try {
      return new (place) Node(args...);
    } catch (...) {
      pool_.give(place);
      throw;
    }
  }
  void destroy(Node* n) {
    n->~Node();
    pool_.give(n);
  }

  T* link(Node* n) {
    insertAfter(n, cur_);
    cur_ = n;
    return &n->value();
  }

  // Inserts after `at`, or at the head when `at` is null.
  void insertAfter(Node* n, Node* at) {
    n->prev = at;
    n->next = at ? at->next : head_;
    if (n->next)
      n->next->prev = n;
    else
      tail_ = n;
    if (at)
      at->next = n;
    else
      head_ = n;
    ++size_;
  }

  void unlink(Node* n) {
    if (n->prev)
      n->prev->next = n->next;
    else
      head_ = n->next;
    if (n->next)
      n->next->prev = n->prev;
    else
      tail_ = n->prev;
    n->prev = n->next = nullptr;
    --size_;
  }

  detail::NodePool<Node> pool_;
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  Node* cur_ = nullptr;
  std::size_t size_ = 0;
};

// --- the commands under their own names --------------------------------------

template <class T>
T* AddElement(List<T>& l) {
  return l.add();
}
template <class T>
T* DeleteElement(List<T>& l, int flags = 0) {
  return l.remove((flags & 1) != 0);
}
template <class T>
void ResetList(List<T>& l) {
  l.reset();
}
template <class T>
T* NextElement(List<T>& l) {
  return l.next();
}
template <class T>
T* PreviousElement(List<T>& l) {
  return l.previous();
}
template <class T>
T* FirstElement(List<T>& l) {
  return l.first();
}
template <class T>
T* LastElement(List<T>& l) {
  return l.last();
}
template <class T>
T* SelectElement(List<T>& l, int64_t i) {
  return l.select(i);
}
template <class T>
void ChangeCurrentElement(List<T>& l, T* e) {
  l.change(e);
}
template <class T>
void MoveElement(List<T>& l, int location, T* e = nullptr) {
  l.move(location, e);
}
template <class T>
int64_t ListIndex(const List<T>& l) {
  return l.index();
}
template <class T>
int64_t ListSize(const List<T>& l) {
  return l.size();
}
template <class T>
void ClearList(List<T>& l) {
  l.clear();
}
template <class T>
void CopyList(const List<T>& src, List<T>& dst) {
  dst.copyFrom(src);
}

enum SortOption { SortAscending = 0, SortDescending = 1, SortNoCase = 2 };

// Case-insensitive text order: lower-cased characters compared.
bool LessNoCase(const std::string& a, const std::string& b);

// SortStructuredList: a stable sort by one field, chosen by a member pointer.
template <class T, class F>
void SortStructuredList(List<T>& l, int options, F T::*field) {
  const bool desc = options & SortDescending;
  if constexpr (std::is_same_v<F, std::string>) {
    const bool nocase = options & SortNoCase;
    l.sort([&](const T& a, const T& b) {
      const std::string& x = a.*field;
      const std::string& y = b.*field;
      bool lt = nocase ? LessNoCase(x, y) : x < y;
      bool gt = nocase ? LessNoCase(y, x) : y < x;
      return desc ? gt : lt;
    });
  } else {
    l.sort([&](const T& a, const T& b) { return desc ? b.*field < a.*field : a.*field < b.*field; });
  }
}

template <class T>
void SortList(List<T>& l, int options) {
  const bool desc = options & SortDescending;
  if constexpr (std::is_same_v<T, std::string>) {
    const bool nocase = options & SortNoCase;
    l.sort([&](const T& a, const T& b) {
      bool lt = nocase ? LessNoCase(a, b) : a < b;
      bool gt = nocase ? LessNoCase(b, a) : b < a;
      return desc ? gt : lt;
    });
  } else {
    l.sort([&](const T& a, const T& b) { return desc ? b < a : a < b; });
  }
}

}  // namespace pb
