// The kit's holders: the clearing of a handle variable that owns a reference,
// the holder of one reference of any handle type, released when the holder
// goes out of scope, the holder of a value with a release of its own, and on
// it the holder of a block from the memory services, freed when it goes.
// Private to the library: module code includes it, the C headers do not.
#pragma once

#include "core/core.h"
#include "core/text.h"
#include "core/types.h"
#include "core/types/types_private.h"

namespace ycore {

namespace holder_detail {

// The object a handle of any object type stands for.
inline HYObject AsObject(HYObject hObject) noexcept { return hObject; }
inline HYObject AsObject(HYType hType) noexcept { return TypeAsObject(hType); }
template <typename Handle>
HYObject AsObject(Handle handle) noexcept {
  return reinterpret_cast<HYObject>(handle);
}

// The release of one reference: an object's through YObjectUnrefKeepError; a
// string is no object and is released with YStringUnref, which reports
// nothing.
template <typename Handle>
void Release(Handle handle) noexcept {
  YObjectUnrefKeepError(AsObject(handle));
}
inline void Release(HYString hString) noexcept { YStringUnref(hString); }

}  // namespace holder_detail

// Takes the address of a handle variable: when it holds a reference, sets the
// variable to NULL and then releases the reference, keeping the thread's last
// error (a release never hides the failure that ended the function).  A NULL
// variable is left alone, so clearing twice is harmless.
template <typename Handle>
void ClearHandle(Handle* pHandle) noexcept {
  Handle handle = *pHandle;
  if (handle == nullptr) return;
  *pHandle = nullptr;
  holder_detail::Release(handle);
}

// One reference that a function holds while it works, to an object of any
// handle type (HYObject, HYType, HYImage, ...) or to a string: released when the
// holder goes, keeping the thread's last error (a release never hides the
// failure that ended the function).  get() reads the handle; a call that
// stores a new reference stores into out(), which releases what the holder
// had first; a call that reads the handle it is given and may replace it
// takes inOut(), which keeps it (as does a call that reads a value through
// its address); reset() releases the reference early; release() hands it on
// instead.
template <typename Handle>
class Ref {
 public:
  Ref() = default;
  explicit Ref(Handle handle) noexcept : h(handle) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() { ClearHandle(&h); }
  Handle get() const noexcept { return h; }
  Handle* out() noexcept {
    ClearHandle(&h);
    return &h;
  }
  Handle* inOut() noexcept { return &h; }
  void reset() noexcept { ClearHandle(&h); }
  Handle release() noexcept {
    Handle handle = h;
    h = nullptr;
    return handle;
  }

 private:
  Handle h = nullptr;
};

// A value that owns something only its own release gives back (a block of
// another heap, a buffer to wipe, an image whose pixels must be zeroed),
// released by Release when the holder goes.  One declaration per kind of
// owner, then every holder of that kind reads the same:
//   using Frame = ycore::Holder<uint8_t*, WipeAndFreeFrame>;
// The empty value (a value-initialised T, NULL for a pointer) is never
// released, so a holder that was handed on or never filled does nothing.
// out() releases what the holder had, for a call that stores a new value;
// inOut() keeps it, for a call that reads the value and may replace it (a
// reallocation); release() hands the value on instead.
template <typename T, auto Release>
class Holder {
 public:
  Holder() = default;
  explicit Holder(T value) noexcept : value_(value) {}
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  ~Holder() { reset(); }
  T get() const noexcept { return value_; }
  T* out() noexcept {
    reset();
    return &value_;
  }
  T* inOut() noexcept { return &value_; }
  T release() noexcept {
    T value = value_;
    value_ = T{};
    return value;
  }
  void reset() noexcept {
    T value = release();
    if (value != T{}) Release(value);
  }

 private:
  T value_{};
};

// A block from YMemoryAllocate and its kin, freed by YMemoryFree when the
// holder goes: the holder above over YMemoryFree, read as the type its
// contents have through as<T>().  The allocating call stores into out(), a
// reallocation takes inOut(), release() hands the block on.
class Block : public Holder<void*, YMemoryFree> {
 public:
  using Holder<void*, YMemoryFree>::Holder;
  template <typename T>
  T* as() const noexcept {
    return static_cast<T*>(get());
  }
};

}  // namespace ycore
