// The objects one kind of handle names, owned by the table until their handle is closed. A
// handle is the table's first handle plus 4 for each slot before the object's; a closed slot
// is reused. A handle of no object in the table finds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace win32 {

// The first handle of each kind. They lie far apart, so that a handle of one kind is never
// found in another kind's table (windows count theirs up from 0x10010).
inline constexpr uintptr_t kFirstKernelHandle = 4;  // as on Windows: never NULL or -1
inline constexpr uintptr_t kFirstGdiHandle = 0x1000000;
inline constexpr uintptr_t kFirstDcHandle = 0x2000000;
inline constexpr uintptr_t kFirstWaveHandle = 0x3000000;

template <class T, class Handle>
class HandleTable {
 public:
  explicit HandleTable(uintptr_t first) : first_(first) {}

  Handle Add(std::unique_ptr<T> object) {
    size_t i = 0;
    while (i < slots_.size() && slots_[i]) ++i;
    if (i == slots_.size()) slots_.emplace_back();
    slots_[i] = std::move(object);
    return reinterpret_cast<Handle>(first_ + i * 4);
  }

  T* Find(Handle handle) const {
    const std::optional<size_t> slot = SlotOf(handle);
    return slot ? slots_[*slot].get() : nullptr;
  }

  // Deletes the object; false when the handle names none.
  bool Remove(Handle handle) {
    const std::optional<size_t> slot = SlotOf(handle);
    if (!slot) return false;
    slots_[*slot].reset();
    return true;
  }

  template <class Visit>
  void ForEach(Visit visit) {
    for (std::unique_ptr<T>& slot : slots_) {
      if (slot) visit(*slot);
    }
  }

 private:
  std::optional<size_t> SlotOf(Handle handle) const {
    const auto value = reinterpret_cast<uintptr_t>(handle);
    if (value < first_ || (value - first_) % 4 != 0) return std::nullopt;
    const uintptr_t slot = (value - first_) / 4;
    if (slot >= slots_.size() || !slots_[slot]) return std::nullopt;
    return static_cast<size_t>(slot);
  }

  uintptr_t first_;
  std::vector<std::unique_ptr<T>> slots_;
};

}  // namespace win32
