// The minutiae sets of a finger record by index: the six sets' indices and
// the set a record lends out.  The records' internal contract includes it;
// code outside the biometrics module that walks a record's sets (the
// adapter's wiping of a released record) includes this header alone.
#pragma once

#include "biometrics/records.h"

enum YFSubRecordIndex : YInt32 {
  kYFSubRecordMain = 0,
  kYFSubRecordInverted = 1,
  kYFSubRecordNotFiltered = 2,
  kYFSubRecordNotFilteredInverted = 3,
  kYFSubRecordLight = 4,
  kYFSubRecordLightInverted = 5,
  kYFSubRecordCount = 6,
};

// The lent handle of set k (0..5); -3 when it is missing.
YResult YFRecordGetSubRecordRaw(HYFRecord hRecord, YInt32 k, HYFSubRecord* phSubRecord) noexcept;

// The minutiae of the main set of hRecord, which the caller has checked is a
// record (no kind check: for loops over a record's minutiae once its kind is
// known): *parValues points at *pCount minutiae, valid until the set changes.
void YFRecordGetMinutiaeUnchecked(HYFRecord hRecord, const YFMinutia** parValues, YInt32* pCount) noexcept;
