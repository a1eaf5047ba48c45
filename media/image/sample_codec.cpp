// Reading rows of samples of every layout into normalised double rows and
// writing them back: the per-channel codecs and the two row routines.
#include "media/image/image_private.h"
