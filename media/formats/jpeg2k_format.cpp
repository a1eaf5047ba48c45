// The eighteen functions that load images from JPEG 2000 files and save them
// with a ratio or a profile (the descriptor is in jpeg2000.cpp).
#include "media/formats/formats_private.h"

// ---- Loading and saving -----------------------------------------------------------------------

namespace {

// A save's ratio or profile is set on the info it writes with.
using Jpeg2KRatioCalls = ymedia::FormatCalls<YImageFormatGetJpeg2KRef, YJpeg2KInfoSetRatio>;
using Jpeg2KProfileCalls = ymedia::FormatCalls<YImageFormatGetJpeg2KRef, YJpeg2KInfoSetProfile>;

}  // namespace

Y_FORMAT_LOAD_FUNCTIONS(YJpeg2KLoadImage, Jpeg2KRatioCalls);
Y_FORMAT_SAVE_FUNCTIONS(YJpeg2KSaveImage, WithRatio, Jpeg2KRatioCalls, YSingle, ratio);
Y_FORMAT_SAVE_FUNCTIONS(YJpeg2KSaveImage, WithProfile, Jpeg2KProfileCalls, Jpeg2KProfile, profile);
