// SPDX-License-Identifier: GPL-2.0-or-later
// Length-limited texts: a value longer than the capacity is cut to it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace base {

template <size_t Capacity>
class Text {
 public:
  static_assert(Capacity <= 255, "texts hold at most 255 characters");
  Text() = default;
  Text(std::string_view value) { assign(value); }
  Text(const char* value) { assign(value); }
  Text(const std::string& value) { assign(value); }
  Text& operator=(std::string_view value) {
    assign(value);
    return *this;
  }
  Text& operator=(const char* value) {
    assign(value);
    return *this;
  }
  Text& operator=(const std::string& value) {
    assign(value);
    return *this;
  }

  const std::string& str() const { return value_; }
  operator const std::string&() const { return value_; }
  size_t size() const { return value_.size(); }
  bool empty() const { return value_.empty(); }
  static constexpr size_t capacity() { return Capacity; }
  // The index is not checked: i may run up to size(), where the terminating null is read.
  char operator[](size_t i) const { return value_[i]; }
  friend bool operator==(const Text& a, const Text& b) { return a.value_ == b.value_; }
  friend bool operator==(const Text& a, std::string_view b) { return a.value_ == b; }

 private:
  // A start of 0 is valid even for an empty view, and a value shorter than Capacity passes whole.
  void assign(std::string_view value) { value_.assign(value.substr(0, Capacity)); }
  std::string value_;
};

// Cuts a value to a capacity, for texts kept in plain strings.
inline std::string CutText(std::string_view value, size_t capacity) {
  return std::string(value.substr(0, capacity));
}

}   // namespace base
