// The matching's internal contract, read by the matcher's own files and by
// the feature extractor: the instance layouts of the matching-details objects
// and of the matcher with its parameter blocks, the accessors the extractor
// reads details through, and the rules that derive parameters from others.
// Private to the library; not part of the public C interface.
#pragma once

#include "biometrics/matcher.h"
#include "biometrics/records/records_internal.h"
#include "core/module_kit.h"

// ---- Matching details --------------------------------------------------------------

inline constexpr YInt32 kYFSubMatchingDetailsCount = 6;
// The largest minutia count a sub-details holds pairs for.
inline constexpr YInt32 kYFMaxFingerMinutiaCount = 255;
inline constexpr YInt32 kYFMaxPalmMinutiaCount = 65535;

struct YMatchingDetailsBase_ {
  YObject_ header;
  YBiometricType biometricType;
  YInt32 rawScore;
  YInt32 score;
};

// One modality's items of YMatchingDetails: count handles, each owned.
struct YMatchingDetailsItems {
  YInt32 score;
  YInt32 count;
  HYMatchingDetails* items;
};

struct YMatchingDetails_ {
  YMatchingDetailsBase_ base;
  YMatchingDetailsItems fingers;
  YInt32 facesMatchedIndex;
  YMatchingDetailsItems faces;
  YMatchingDetailsItems irises;
  YMatchingDetailsItems palms;
  YMatchingDetailsItems voices;
};

struct YXMatchingDetails_ {
  YMatchingDetailsBase_ base;
  YInt32 matchedIndex;
};

struct YFMatchingDetails_ {
  YXMatchingDetails_ x;
  HYMatchingDetails subDetails[kYFSubMatchingDetailsCount];  // main, Inverted, ... LightInverted
};

struct YEMatchingDetails_ {
  YXMatchingDetails_ x;
  YUInt8 value;
};

struct YFSubMatchingDetails_ {
  YMatchingDetailsBase_ base;
  YWeakReference owner;  // the YFMatchingDetails, not counted
  YInt32 centerX;
  YInt32 centerY;
  YUInt8 rotation;
  YInt32 translationX;
  YInt32 translationY;
  YInt32 matchedCount;  // -1: not set
  YFMatedMinutia* matedMinutiae;
  YInt32 consistencyCount;  // -1: not set
  YInt32 capacity;          // elements of matedMinutiae; -1: none
};

inline YMatchingDetailsBase_* YMatchingDetailsBaseOf(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YMatchingDetailsBase_*>(h);
}
inline YMatchingDetails_* YMatchingDetailsOf(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YMatchingDetails_*>(h);
}
inline YXMatchingDetails_* YXMatchingDetailsOf(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YXMatchingDetails_*>(h);
}
inline YFMatchingDetails_* YFMatchingDetailsOf(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YFMatchingDetails_*>(h);
}
inline YFSubMatchingDetails_* YFSubMatchingDetailsOf(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YFSubMatchingDetails_*>(h);
}

// Installs the items of one modality (ybtFinger, ybtFace, ybtIris, ybtPalm or
// ybtVoice) on details that hold none of it yet and sets the modality's bit:
// the details take over arhItems (allocated with YMemoryAllocateArray) and the
// one reference on each item.  -7 when the modality already has items.
YResult YMatchingDetailsInstallItems(HYMatchingDetails hMatchingDetails, YBiometricType modality,
                                     HYMatchingDetails* arhItems, YInt32 count) noexcept;

// The lent handle of sub-details k (0..5) of a finger or palm item.
YResult YFMatchingDetailsGetSubMatchingDetailsRaw(HYMatchingDetails hMatchingDetails, YInt32 k,
                                                  HYMatchingDetails* phValue) noexcept;
// The number of mated pairs as stored: -1 when not set.
YResult YFSubMatchingDetailsGetMatchedCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) noexcept;
// The number of geometrically consistent pair couples: -1 when not set.
YResult YFSubMatchingDetailsGetConsistencyCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) noexcept;
// Cuts a sub-details loose from its owner: clears the weak reference, raises
// OwnerChanged and releases the owner's reference.
YResult YFSubMatchingDetailsDetach(HYMatchingDetails hSubMatchingDetails) noexcept;
// The base implementations of the class slots, which derived types call first.
YResult YMatchingDetailsBaseClearCore(HYMatchingDetails hMatchingDetails) noexcept;
YResult YMatchingDetailsBaseCopyFromCore(HYMatchingDetails hMatchingDetails,
                                         HYMatchingDetails hSrcMatchingDetails) noexcept;
// The Clear and CopyFrom slots of the base type of the type pTypeOf gives.
YResult YMatchingDetailsClearAsBase(YTypeOfProc pTypeOf, HYMatchingDetails hMatchingDetails) noexcept;
YResult YMatchingDetailsCopyFromAsBase(YTypeOfProc pTypeOf, HYMatchingDetails hMatchingDetails,
                                       HYMatchingDetails hSrcMatchingDetails) noexcept;
