// The setters and getters of a module descriptor's fields, shared by the
// module object and by the plug-in module, whose layout begins with one: a
// setter checks the module and that registration has not locked it, a getter
// checks the module; both reach the field through the layout that declares it.
#pragma once

#include "core/module_kit.h"
#include "core/text.h"
#include "core/types/types_private.h"

namespace ycore::module_fields {

// The module's layout that declares the field (YModule_, or one whose first
// member is the YModule_).
template <typename Layout>
Layout* LayoutOf(HYModule hModule) {
  return reinterpret_cast<Layout*>(hModule);
}

template <typename Layout>
YResult SetText(HYModule hModule, HYString hValue, HYString Layout::*field) {
  Y_CHECK_MODULE_UNLOCKED(hModule);
  return YStringSetVariable(hValue, &(LayoutOf<Layout>(hModule)->*field));
}

// The A and W setters: the text is wrapped for the call, not copied.
template <typename Layout, typename Char>
YResult SetWrappedText(HYModule hModule, const Char* szValue, HYString Layout::*field) {
  Y_CHECK_MODULE_UNLOCKED(hModule);
  return WithWrappedText(szValue, [&](HYString hValue) {
    return YStringSetVariable(hValue, &(LayoutOf<Layout>(hModule)->*field));
  });
}

template <typename Layout>
YResult GetText(HYModule hModule, HYString* phValue, HYString Layout::*field) {
  Y_CHECK_ARG_NULL(hModule);
  return YStringClone(LayoutOf<Layout>(hModule)->*field, phValue);
}

template <typename Layout, typename Proc>
YResult SetProc(HYModule hModule, Proc value, Proc Layout::*field) {
  Y_CHECK_MODULE_UNLOCKED(hModule);
  LayoutOf<Layout>(hModule)->*field = value;
  return Y_OK;
}

}  // namespace ycore::module_fields
