// Owned references that a function holds while it works: released when the
// holder goes out of scope, keeping the thread's last error (a release never
// hides the failure that ended the function).  release() hands the reference
// on instead.
#pragma once

#include "core/core.h"
#include "core/types/types_private.h"

namespace ycore {

struct ObjectRef {
  HYObject hObject = nullptr;
  ObjectRef() = default;
  ObjectRef(const ObjectRef&) = delete;
  ObjectRef& operator=(const ObjectRef&) = delete;
  ~ObjectRef() {
    if (hObject != nullptr) YObjectUnrefKeepError(hObject);
  }
  HYObject release() {
    HYObject h = hObject;
    hObject = nullptr;
    return h;
  }
};

struct TypeRef {
  HYType hType = nullptr;
  TypeRef() = default;
  TypeRef(const TypeRef&) = delete;
  TypeRef& operator=(const TypeRef&) = delete;
  ~TypeRef() {
    if (hType != nullptr) YObjectUnrefKeepError(TypeAsObject(hType));
  }
};

}  // namespace ycore
