// Per-channel range arrays: the defaults of a format, reordering between
// channel orders, default tests and the nearest palette entry.
#include "media/image/image_private.h"
