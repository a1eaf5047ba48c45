/* YMedia's image file formats: the NIST comment block, WSQ, JPEG 2000, TIFF,
 * NIST IHead, lossless JPEG, JPEG and PNG: their information types, their
 * accessors and their one-call load and save functions.  The formats'
 * descriptors, registry and creators are in media/image.h.  Plain C; every
 * function is extern "C", never throws. */
#ifndef Y_MEDIA_FORMATS_H
#define Y_MEDIA_FORMATS_H

#include "media/image.h"

/* ---- NIST comment block -------------------------------------------------------- */

/* ---- WSQ ----------------------------------------------------------------------- */

/* ---- JPEG 2000 ----------------------------------------------------------------- */

/* ---- TIFF ---------------------------------------------------------------------- */

/* ---- NIST IHead ---------------------------------------------------------------- */

/* ---- Lossless JPEG ------------------------------------------------------------- */

/* ---- JPEG ---------------------------------------------------------------------- */

/* ---- PNG ----------------------------------------------------------------------- */

#endif /* Y_MEDIA_FORMATS_H */
