// The exchange of images with platform bitmaps: device-independent bitmap
// memory parsed into an image, and images to and from bitmap handles.
#include "media/image/image_private.h"
