// The palette of an indexed destination and the eight built-in palettes.
#include "media/image/image_private.h"
