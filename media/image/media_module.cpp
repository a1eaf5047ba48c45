// The two media modules, YMedia and YMediaProc: their module functions,
// descriptions and information getters, and the three static types of
// YMediaProc.
#include "media/image/image_private.h"
