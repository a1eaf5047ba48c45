// Sample- and pixel-format codes: building, validity, field getters,
// derived codes, strides, palette sizes, channel types and text forms.
#include "media/image/image_private.h"
