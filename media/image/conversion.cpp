// The prepared pixel-format conversion: creation with its checks and mode
// choice (copy, fast kernel, general), execution one row at a time.
#include "media/image/image_private.h"
