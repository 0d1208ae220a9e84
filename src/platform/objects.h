// Numbered objects: one number space per kind of object.
//
// Callers pick the number. Creating under a number in use frees the old
// object first; -1 (PB_Any) lets the layer choose a number that no caller
// would pick itself; every lookup of an unknown number gives nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace pb {

constexpr int64_t PB_Any = -1;
constexpr int64_t PB_Ignore = -65535;
constexpr int64_t PB_Default = -1;

// Numbers handed out for PB_Any start far above every number the designer
// uses for its own objects (windows 0-7, forms 100+, gadgets 300+...).
constexpr int64_t kFirstChosenNumber = 0x40000000;

template <class T>
class NumberedObjects {
 public:
  // Frees an object under `number` (or picks a number for PB_Any) and
  // stores `object` there. Returns the number used.
  int64_t put(int64_t number, std::unique_ptr<T> object) {
    if (number == PB_Any) {
      number = nextChosen_++;
    } else {
      objects_.erase(number);
    }
    objects_[number] = std::move(object);
    return number;
  }

  // Number to use for a new object, freeing the old one first. The object
  // is stored with put() under the returned number once it was made.
  int64_t reserve(int64_t number) {
    if (number == PB_Any) return nextChosen_++;
    objects_.erase(number);
    return number;
  }

  T* find(int64_t number) const {
    auto it = objects_.find(number);
    return it == objects_.end() ? nullptr : it->second.get();
  }

  bool exists(int64_t number) const { return objects_.count(number) != 0; }

  // Removes and destroys; false for an unknown number.
  bool free(int64_t number) { return objects_.erase(number) != 0; }

  // Takes the object out without destroying it.
  std::unique_ptr<T> take(int64_t number) {
    auto it = objects_.find(number);
    if (it == objects_.end()) return nullptr;
    auto p = std::move(it->second);
    objects_.erase(it);
    return p;
  }

  template <class F>
  void forEach(F f) {
    for (auto& [n, o] : objects_) f(n, *o);
  }

  std::map<int64_t, std::unique_ptr<T>>& all() { return objects_; }

 private:
  std::map<int64_t, std::unique_ptr<T>> objects_;
  int64_t nextChosen_ = kFirstChosenNumber;
};

}  // namespace pb
