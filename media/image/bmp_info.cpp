// BMP_Info, the information of a BMP file: its versions, header fields,
// colour masks and palette, the enumerations that name them, and the choice
// of pixel format and header parameters for an image.
#include "media/image/image_private.h"
