// BMP pixel data: reading uncompressed, bit-field and run-length rows into an
// image and writing an image's rows, converted to the file's layout.
#include "media/image/image_private.h"
