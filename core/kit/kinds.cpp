// The miss path of the kind check: the walk of the object's type chain for
// the kind's published variable, the type each kind keeps for its fast path,
// the full instance test that decides and reports the rest, and the
// forgetting of every kept type when types are unregistered.
#include "core/kit/kit.h"

namespace {

// The kinds that have kept a type, pushed once each and never removed (a
// kind's cache is static storage of the module that checks it).
std::atomic<ycore::KindCache*> gKinds{nullptr};

// Counts the forgettings: a miss that saw it change while it kept a type
// forgets that type itself, so that a type unregistered during the miss is
// never kept past the forgetting.
std::atomic<YUInt64> gForgettings{0};

void ListKind(ycore::KindCache* pCache) noexcept {
  if (std::atomic_ref<YInt32>(pCache->listed).exchange(1, std::memory_order_acq_rel) != 0) return;
  ycore::KindCache* pHead = gKinds.load(std::memory_order_seq_cst);
  do {
    pCache->next = pHead;
  } while (!gKinds.compare_exchange_weak(pHead, pCache, std::memory_order_seq_cst));
}

// The variable the kind's type is published in, learned once (NULL while the
// kind's type cannot be found).
HYType* KindVariable(ycore::KindCache* pCache) noexcept {
  std::atomic_ref<HYType*> variable(pCache->variable);
  HYType* pVariable = variable.load(std::memory_order_relaxed);
  if (pVariable != nullptr) return pVariable;
  HYType hType = nullptr;
  {
    ycore::ErrorGuard guard;  // the full test reports what failed
    if (Y_FAILED(pCache->typeOf(&hType))) return nullptr;
  }
  pVariable = hType->typeVariable;
  YObjectUnref(ycore::TypeAsObject(hType));
  if (pVariable != nullptr) variable.store(pVariable, std::memory_order_relaxed);
  return pVariable;
}

// Whether the object's type (available) is the kind or derives from it, by
// its levels' variables; no reference is taken: the object holds its type
// and every type its base.  A type found so is kept for the fast path.
bool PassesWalk(HYObject hObject, ycore::KindCache* pCache) noexcept {
  HYType hType = hObject->type;
  if (hType == nullptr) return false;
  HYType* pVariable = KindVariable(pCache);
  if (pVariable == nullptr) return false;
  // Read before the type's own variable: an unregistration clears that
  // variable before it counts its forgetting.
  const YUInt64 forgettings = gForgettings.load(std::memory_order_seq_cst);
  if (std::atomic_ref<HYType*>(hType->typeVariable).load(std::memory_order_seq_cst) == nullptr) return false;
  bool found = false;
  for (HYType hLevel = hType; hLevel != nullptr && !found; hLevel = hLevel->baseType) {
    found = hLevel->typeVariable == pVariable;
  }
  if (!found) return false;
  ListKind(pCache);
  std::atomic_ref<HYType> kept(pCache->type);
  kept.store(hType, std::memory_order_seq_cst);
  // A forgetting that began after the first look may have walked the list
  // before this store: the type is forgotten here instead.
  if (gForgettings.load(std::memory_order_seq_cst) != forgettings) kept.store(&ycore::kNoKindType, std::memory_order_seq_cst);
  return true;
}

}  // namespace

YResult ycore::CheckKindMiss(HYObject hObject, KindCache* pCache, const YWChar* szName) noexcept {
  if (PassesWalk(hObject, pCache)) return Y_OK;
  YBoolean isInstance = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(pCache->typeOf, hObject, &isInstance));
  if (!isInstance) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The object is not of the expected type", szName);
  return Y_OK;
}

bool ycore::IsKindMiss(HYObject hObject, KindCache* pCache) noexcept {
  if (PassesWalk(hObject, pCache)) return true;
  YBoolean isInstance = Y_FALSE;
  if (Y_FAILED(YTypeIsInstanceByTypeOf(pCache->typeOf, hObject, &isInstance))) return false;
  return isInstance != 0;
}

void ycore::ForgetKindTypes() noexcept {
  gForgettings.fetch_add(1, std::memory_order_seq_cst);
  for (KindCache* pCache = gKinds.load(std::memory_order_seq_cst); pCache != nullptr; pCache = pCache->next) {
    std::atomic_ref<HYType>(pCache->type).store(&kNoKindType, std::memory_order_seq_cst);
  }
}

#if Y_KIND_MISS_THUNK
namespace ycore {
extern "C" YResult ycore_kind_miss(HYObject hObject, KindCache* pCache, const YWChar* szName) noexcept {
  return CheckKindMiss(hObject, pCache, szName);
}
}  // namespace ycore

// The routine a checking function calls on a miss (CheckKindMissOf): the
// object in r11, the kind in rax, the parameter name in r10; the result in
// eax.  The caller has moved its stack pointer 128 bytes down past its red
// zone before the call, which the unwinding rules below take into account
// (the frame's address is the caller's stack pointer before that move, the
// return address 136 bytes under it), so that a call stack taken inside the
// miss path reads on into the caller.  It keeps every other general register
// and aligns the stack for the call.
asm(R"(
  .text
  .p2align 4
  .globl ycore_kind_miss_thunk
  .hidden ycore_kind_miss_thunk
  .type ycore_kind_miss_thunk, @function
ycore_kind_miss_thunk:
  .cfi_startproc
  .cfi_def_cfa %rsp, 136
  .cfi_offset 16, -136
  pushq %rbp
  .cfi_def_cfa_offset 144
  .cfi_offset %rbp, -144
  movq %rsp, %rbp
  .cfi_def_cfa_register %rbp
  pushq %rcx
  pushq %rdx
  pushq %rsi
  pushq %rdi
  pushq %r8
  pushq %r9
  pushq %r10
  pushq %r11
  andq $-16, %rsp
  movq %r11, %rdi
  movq %rax, %rsi
  movq %r10, %rdx
  call ycore_kind_miss
  leaq -64(%rbp), %rsp
  popq %r11
  popq %r10
  popq %r9
  popq %r8
  popq %rdi
  popq %rsi
  popq %rdx
  popq %rcx
  popq %rbp
  .cfi_def_cfa %rsp, 136
  ret
  .cfi_endproc
  .size ycore_kind_miss_thunk, .-ycore_kind_miss_thunk
)");
#endif
