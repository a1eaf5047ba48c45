/** \file
 * YMedia's image file formats: the NIST comment block, WSQ, JPEG 2000, TIFF,
 * NIST IHead, lossless JPEG, JPEG and PNG: their information types, their
 * accessors and their one-call load and save functions.  The formats'
 * descriptors, registry and creators are in media/image.h.  Plain C; every
 * function is extern "C", never throws. */
#ifndef Y_MEDIA_FORMATS_H
#define Y_MEDIA_FORMATS_H

#include "image.h"

/** \addtogroup image_files
 * @{ */

/* ---- NIST comment block -------------------------------------------------------- */

#include "../core/values.h" /* YNameStringPair */

/** Makes a fresh definition record of the NIST_Com type, the NIST_COM
 * attribute block of NIST files, the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YNistComDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the NIST_Com type, the NIST_COM attribute block of NIST files,
 * registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YNistComTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates a NIST_Com block holding only its first item, "NIST_COM" with the
 * item count 1.
 * @param flags not used; 0.
 * @param[out] phNistCom receives the new block (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phNistCom, -4 when memory runs out. */
Y_API YResult YNistComCreate(YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
/** Reads a NIST_Com block from ASCII text in a stream: the "NIST_COM" line
 * with the item count, then that many lines in all, each a key and one value
 * token (what follows the value on its line is ignored); the text reader
 * reads ahead, so the stream may be left past the last line read, up to its
 * end.
 * @param[in] hStream the stream; not NULL.
 * @param flags not used; 0.
 * @param[out] phNistCom receives the new block (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or phNistCom, -29 for a first line
 *   other than "NIST_COM" with a count of 1 or more, -15 for text that ends,
 *   or a line that is empty or blank, before the count's lines, -13 "Invalid
 *   ASCII char" for a byte of 128 or more in the lines read, -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hStream that
 *   is not a stream. */
Y_API YResult YNistComCreateFromStream(HYStream hStream, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
/** Reads a NIST_Com block from a text file named by a string, as
 * YNistComCreateFromStream.
 * @param[in] hFileName the file name; NULL is refused.
 * @param flags not used; 0.
 * @param[out] phNistCom receives the new block (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phNistCom, -10 for a NULL, empty or blank
 *   file name, -21 for a file that does not exist (-19 when its folder does
 *   not), -24 when access is denied, -29 for a first line other than
 *   "NIST_COM" with a count of 1 or more, -15 for text that ends, or a line
 *   that is empty or blank, before the count's lines, -13 "Invalid ASCII
 *   char" for a byte of 128 or more in the lines read, -4 when memory runs
 *   out. */
Y_API YResult YNistComCreateFromFile(HYString hFileName, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
/** Reads a NIST_Com block from a text file named by ANSI text, as
 * YNistComCreateFromStream.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @param flags not used; 0.
 * @param[out] phNistCom receives the new block (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phNistCom, -10 for a NULL, empty or blank
 *   file name, -21 for a file that does not exist (-19 when its folder does
 *   not), -24 when access is denied, -29 for a first line other than
 *   "NIST_COM" with a count of 1 or more, -15 for text that ends, or a line
 *   that is empty or blank, before the count's lines, -13 "Invalid ASCII
 *   char" for a byte of 128 or more in the lines read, -4 when memory runs
 *   out. */
Y_API YResult YNistComCreateFromFileA(const YAChar* szFileName, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
/** Reads a NIST_Com block from a text file named by UTF-16 text, as
 * YNistComCreateFromStream.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @param flags not used; 0.
 * @param[out] phNistCom receives the new block (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phNistCom, -10 for a NULL, empty or blank
 *   file name, -21 for a file that does not exist (-19 when its folder does
 *   not), -24 when access is denied, -29 for a first line other than
 *   "NIST_COM" with a count of 1 or more, -15 for text that ends, or a line
 *   that is empty or blank, before the count's lines, -13 "Invalid ASCII
 *   char" for a byte of 128 or more in the lines read, -4 when memory runs
 *   out. */
Y_API YResult YNistComCreateFromFileW(const YWChar* szFileName, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
/** Reads a NIST_Com block from the text held in a YBuffer, as
 * YNistComCreateFromStream.
 * @param[in] hBuffer the buffer; not NULL.
 * @param flags not used; 0.
 * @param[out] pSize receives the bytes read when the read succeeds, what the
 *   text reader read ahead of the block's last line included (so up to the
 *   whole text); NULL when not wanted.
 * @param[out] phNistCom receives the new block (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or phNistCom, -29 for a first line
 *   other than "NIST_COM" with a count of 1 or more, -15 for text that ends,
 *   or a line that is empty or blank, before the count's lines, -13 "Invalid
 *   ASCII char" for a byte of 128 or more in the lines read, -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hBuffer that
 *   is not a buffer. */
Y_API YResult YNistComCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                       HYObject* phNistCom) Y_NOEXCEPT;
/** Reads a NIST_Com block from text in memory, as YNistComCreateFromStream.
 * @param[in] pBuffer the text; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param flags not used; 0.
 * @param[out] pSize receives the bytes read when the read succeeds, what the
 *   text reader read ahead of the block's last line included (so up to the
 *   whole text); NULL when not wanted.
 * @param[out] phNistCom receives the new block (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer with a size or a NULL phNistCom, -29
 *   for a first line other than "NIST_COM" with a count of 1 or more, -15
 *   for text that ends, or a line that is empty or blank, before the count's
 *   lines, -13 "Invalid ASCII char" for a byte of 128 or more in the lines
 *   read, -4 when memory runs out. */
Y_API YResult YNistComCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                       HYObject* phNistCom) Y_NOEXCEPT;
/** Writes a NIST_Com block to a stream as ASCII text, one item a line ("key
 * value", lines ended by LF).
 * @param[in] hNistCom the block; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -11 for a NULL hStream, -14 when writing
 *   fails, -10 "The object is not of the expected type" for an hStream that is
 *   not a stream. */
Y_API YResult YNistComSaveToStream(HYObject hNistCom, HYStream hStream) Y_NOEXCEPT;
/** Writes a NIST_Com block as a text file named by a string, replacing a file
 * of that name.
 * @param[in] hNistCom the block; not NULL.
 * @param[in] hFileName the file name; NULL is refused.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for a NULL, empty or blank file name,
 *   -19 for a folder that does not exist, -24 when access is denied, -14 when
 *   writing fails. */
Y_API YResult YNistComSaveToFile(HYObject hNistCom, HYString hFileName) Y_NOEXCEPT;
/** Writes a NIST_Com block as a text file named by ANSI text, replacing a
 * file of that name.
 * @param[in] hNistCom the block; not NULL.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for a NULL, empty or blank file name,
 *   -19 for a folder that does not exist, -24 when access is denied, -14 when
 *   writing fails. */
Y_API YResult YNistComSaveToFileA(HYObject hNistCom, const YAChar* szFileName) Y_NOEXCEPT;
/** Writes a NIST_Com block as a text file named by UTF-16 text, replacing a
 * file of that name.
 * @param[in] hNistCom the block; not NULL.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for a NULL, empty or blank file name,
 *   -19 for a folder that does not exist, -24 when access is denied, -14 when
 *   writing fails. */
Y_API YResult YNistComSaveToFileW(HYObject hNistCom, const YWChar* szFileName) Y_NOEXCEPT;
/** Gives the number of items of a NIST_Com block, its first ("NIST_COM")
 * included.
 * @param[in] hNistCom the block; not NULL.
 * @param[out] pValue receives the count, 1 or more; not NULL.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -11 for a NULL pValue. */
Y_API YResult YNistComGetCount(HYObject hNistCom, YInt32* pValue) Y_NOEXCEPT;
/** Gives one item of a NIST_Com block, its key and value, by index.
 * @param[in] hNistCom the block; not NULL.
 * @param index the item's index, 0 to the count - 1.
 * @param[out] pValue receives the key and the value as new strings, which
 *   the caller releases with YStringUnref (a value may be NULL); not NULL.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -11 for a NULL pValue, -12 for an index
 *   outside the items. */
Y_API YResult YNistComGetPair(HYObject hNistCom, YInt32 index, YNameStringPair* pValue) Y_NOEXCEPT;
/** Replaces one item of a NIST_Com block other than the first.
 * @param[in,out] hNistCom the block; not NULL.
 * @param index the item's index, 1 to the count - 1.
 * @param[in] pValue the new key and value, copied; not NULL. The value may
 *   be NULL.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -11 for a NULL pValue, -10 for an empty
 *   key or the reserved key "NIST_COM", -13 for a key or value with a non-ASCII
 *   or white-space character, -12 for index 0 or one outside the items. */
Y_API YResult YNistComSetPair(HYObject hNistCom, YInt32 index, const YNameStringPair* pValue) Y_NOEXCEPT;
/** Inserts an item into a NIST_Com block before index and updates the item
 * count.
 * @param[in,out] hNistCom the block; not NULL.
 * @param index where the item goes, 1 to the count (the count appends).
 * @param[in] pValue the key and value, copied; not NULL. The value may be
 *   NULL.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -11 for a NULL pValue, -10 for an empty
 *   key or the reserved key "NIST_COM", -13 for a key or value with a non-ASCII
 *   or white-space character, -12 for index 0 or one past the count, -4 when
 *   memory runs out. */
Y_API YResult YNistComInsertPair(HYObject hNistCom, YInt32 index, const YNameStringPair* pValue) Y_NOEXCEPT;
/** Appends an item to a NIST_Com block and updates the item count.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] pValue the key and value, copied; not NULL. The value may be
 *   NULL.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -11 for a NULL pValue, -10 for an empty
 *   key or the reserved key "NIST_COM", -13 for a key or value with a non-ASCII
 *   or white-space character, -4 when memory runs out. */
Y_API YResult YNistComAddPair(HYObject hNistCom, const YNameStringPair* pValue) Y_NOEXCEPT;
/** Removes one item other than the first from a NIST_Com block and updates
 * the item count.
 * @param[in,out] hNistCom the block; not NULL.
 * @param index the item's index, 1 to the count - 1.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -12 for index 0 or one outside the
 *   items. */
Y_API YResult YNistComRemoveAt(HYObject hNistCom, YInt32 index) Y_NOEXCEPT;
/** Removes every item but the first from a NIST_Com block, whose count
 * becomes 1.
 * @param[in,out] hNistCom the block; not NULL.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com. */
Y_API YResult YNistComClear(HYObject hNistCom) Y_NOEXCEPT;
/** Finds the value of the first item of a NIST_Com block with a key; a key no
 * item has is no failure.
 * @param[in] hNistCom the block; not NULL.
 * @param[in] hKey the key; compared exactly.
 * @param[out] phValue receives the value as a new string, released with
 *   YStringUnref, or NULL when no item has the key or its value is empty;
 *   not NULL.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -11 for a NULL phValue, -4 when memory
 *   runs out. */
Y_API YResult YNistComGetValue(HYObject hNistCom, HYString hKey, HYString* phValue) Y_NOEXCEPT;
/** Finds the value of the first item of a NIST_Com block with a key given as
 * ANSI text; a key no item has is no failure.
 * @param[in] hNistCom the block; not NULL.
 * @param[in] szKey the key, in the library's ANSI code page; compared
 *   exactly.
 * @param[out] phValue receives the value as a new string, released with
 *   YStringUnref, or NULL when no item has the key or its value is empty;
 *   not NULL.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -11 for a NULL phValue, -4 when memory
 *   runs out. */
Y_API YResult YNistComGetValueA(HYObject hNistCom, const YAChar* szKey, HYString* phValue) Y_NOEXCEPT;
/** Finds the value of the first item of a NIST_Com block with a key given as
 * UTF-16 text; a key no item has is no failure.
 * @param[in] hNistCom the block; not NULL.
 * @param[in] szKey the key, UTF-16; compared exactly.
 * @param[out] phValue receives the value as a new string, released with
 *   YStringUnref, or NULL when no item has the key or its value is empty;
 *   not NULL.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -11 for a NULL phValue, -4 when memory
 *   runs out. */
Y_API YResult YNistComGetValueW(HYObject hNistCom, const YWChar* szKey, HYString* phValue) Y_NOEXCEPT;
/** Sets the value of the first item of a NIST_Com block with a key, appending
 * an item (and updating the count) when none has it; a key and a value as
 * strings.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] hKey the key: ASCII, not empty, no white space, not "NIST_COM".
 * @param[in] hValue the value: ASCII without white space; NULL for none.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for an empty key or the reserved key
 *   "NIST_COM", -13 for a key or value with a non-ASCII or white-space
 *   character, -4 when memory runs out. */
Y_API YResult YNistComSetValue(HYObject hNistCom, HYString hKey, HYString hValue) Y_NOEXCEPT;
/** Sets the value of the first item of a NIST_Com block with a key, appending
 * an item (and updating the count) when none has it; the key as ANSI text
 * and the value as a string.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] szKey the key, in the library's ANSI code page: ASCII, not
 *   empty, no white space, not "NIST_COM".
 * @param[in] hValue the value: ASCII without white space; NULL for none.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for an empty key or the reserved key
 *   "NIST_COM", -13 for a key or value with a non-ASCII or white-space
 *   character, -4 when memory runs out. */
Y_API YResult YNistComSetValueKeyA(HYObject hNistCom, const YAChar* szKey, HYString hValue) Y_NOEXCEPT;
/** Sets the value of the first item of a NIST_Com block with a key, appending
 * an item (and updating the count) when none has it; the key as UTF-16 text
 * and the value as a string.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] szKey the key, UTF-16: ASCII, not empty, no white space, not
 *   "NIST_COM".
 * @param[in] hValue the value: ASCII without white space; NULL for none.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for an empty key or the reserved key
 *   "NIST_COM", -13 for a key or value with a non-ASCII or white-space
 *   character, -4 when memory runs out. */
Y_API YResult YNistComSetValueKeyW(HYObject hNistCom, const YWChar* szKey, HYString hValue) Y_NOEXCEPT;
/** Sets the value of the first item of a NIST_Com block with a key, appending
 * an item (and updating the count) when none has it; the key and the value
 * as ANSI text.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] szKey the key, in the library's ANSI code page: ASCII, not
 *   empty, no white space, not "NIST_COM".
 * @param[in] szValue the value, in the library's ANSI code page: ASCII
 *   without white space; NULL for none.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for an empty key or the reserved key
 *   "NIST_COM", -13 for a key or value with a non-ASCII or white-space
 *   character, -4 when memory runs out. */
Y_API YResult YNistComSetValueA(HYObject hNistCom, const YAChar* szKey, const YAChar* szValue) Y_NOEXCEPT;
/** Sets the value of the first item of a NIST_Com block with a key, appending
 * an item (and updating the count) when none has it; the key and the value
 * as UTF-16 text.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] szKey the key, UTF-16: ASCII, not empty, no white space, not
 *   "NIST_COM".
 * @param[in] szValue the value, UTF-16: ASCII without white space; NULL for
 *   none.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for an empty key or the reserved key
 *   "NIST_COM", -13 for a key or value with a non-ASCII or white-space
 *   character, -4 when memory runs out. */
Y_API YResult YNistComSetValueW(HYObject hNistCom, const YWChar* szKey, const YWChar* szValue) Y_NOEXCEPT;
/** Appends an item to a NIST_Com block, even when another has the same key,
 * and updates the count; a key and a value as strings.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] hKey the key: ASCII, not empty, no white space, not "NIST_COM".
 * @param[in] hValue the value: ASCII without white space; NULL for none.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for an empty key or the reserved key
 *   "NIST_COM", -13 for a key or value with a non-ASCII or white-space
 *   character, -4 when memory runs out. */
Y_API YResult YNistComAdd(HYObject hNistCom, HYString hKey, HYString hValue) Y_NOEXCEPT;
/** Appends an item to a NIST_Com block, even when another has the same key,
 * and updates the count; the key as ANSI text and the value as a string.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] szKey the key, in the library's ANSI code page: ASCII, not
 *   empty, no white space, not "NIST_COM".
 * @param[in] hValue the value: ASCII without white space; NULL for none.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for an empty key or the reserved key
 *   "NIST_COM", -13 for a key or value with a non-ASCII or white-space
 *   character, -4 when memory runs out. */
Y_API YResult YNistComAddKeyA(HYObject hNistCom, const YAChar* szKey, HYString hValue) Y_NOEXCEPT;
/** Appends an item to a NIST_Com block, even when another has the same key,
 * and updates the count; the key as UTF-16 text and the value as a string.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] szKey the key, UTF-16: ASCII, not empty, no white space, not
 *   "NIST_COM".
 * @param[in] hValue the value: ASCII without white space; NULL for none.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for an empty key or the reserved key
 *   "NIST_COM", -13 for a key or value with a non-ASCII or white-space
 *   character, -4 when memory runs out. */
Y_API YResult YNistComAddKeyW(HYObject hNistCom, const YWChar* szKey, HYString hValue) Y_NOEXCEPT;
/** Appends an item to a NIST_Com block, even when another has the same key,
 * and updates the count; the key and the value as ANSI text.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] szKey the key, in the library's ANSI code page: ASCII, not
 *   empty, no white space, not "NIST_COM".
 * @param[in] szValue the value, in the library's ANSI code page: ASCII
 *   without white space; NULL for none.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for an empty key or the reserved key
 *   "NIST_COM", -13 for a key or value with a non-ASCII or white-space
 *   character, -4 when memory runs out. */
Y_API YResult YNistComAddA(HYObject hNistCom, const YAChar* szKey, const YAChar* szValue) Y_NOEXCEPT;
/** Appends an item to a NIST_Com block, even when another has the same key,
 * and updates the count; the key and the value as UTF-16 text.
 * @param[in,out] hNistCom the block; not NULL.
 * @param[in] szKey the key, UTF-16: ASCII, not empty, no white space, not
 *   "NIST_COM".
 * @param[in] szValue the value, UTF-16: ASCII without white space; NULL for
 *   none.
 * @return 0, or -11 for a NULL hNistCom, -10 "hNistCom is not a NIST_Com" for
 *   an object that is not a NIST_Com, -10 for an empty key or the reserved key
 *   "NIST_COM", -13 for a key or value with a non-ASCII or white-space
 *   character, -4 when memory runs out. */
Y_API YResult YNistComAddW(HYObject hNistCom, const YWChar* szKey, const YWChar* szValue) Y_NOEXCEPT;
/** Tells whether a text is a valid NIST_Com key: not empty, ASCII, without
 * white space (the reserved "NIST_COM" passes here).
 * @param[in] hKey the key; NULL reads as empty.
 * @return 0, or -10 "Key is empty", -13 "Non-ASCII char in Key" or "Key
 *   contains whitespace". */
Y_API YResult YNistComCheckKey(HYString hKey) Y_NOEXCEPT;
/** Tells whether a text is a valid NIST_Com value: ASCII without white space
 * (empty passes).
 * @param[in] hValue the value; NULL reads as empty.
 * @return 0, or -13 "Non-ASCII char in Value" or "Value contains
 *   whitespace". */
Y_API YResult YNistComCheckValue(HYString hValue) Y_NOEXCEPT;

/* ---- WSQ ----------------------------------------------------------------------- */

/** Gives the bit rate a WSQ writer encodes with (bits per pixel).
 * @param[in] hInfo a WSQ_Info; not NULL.
 * @param[out] pValue receives the bit rate; not NULL.
 * @return 0, or -11 for a NULL hInfo, -10 "hInfo is not a WSQ_Info" for an
 *   object that is not a WSQ_Info, -11 for a NULL pValue. */
Y_API YResult YWsqInfoGetBitRate(HYObject hInfo, YSingle* pValue) Y_NOEXCEPT;
/** Sets the bit rate a WSQ writer encodes with; lower rates compress more.
 * @param[in,out] hInfo a WSQ_Info; not NULL.
 * @param value the bit rate, above 0 and at most 8.
 * @return 0, or -11 for a NULL hInfo, -10 "hInfo is not a WSQ_Info" for an
 *   object that is not a WSQ_Info, -12 for a value outside (0, 8] or not a
 *   number (the rate stays). */
Y_API YResult YWsqInfoSetBitRate(HYObject hInfo, YSingle value) Y_NOEXCEPT;
/** Tells whether a WSQ writer writes a NIST_Com comment block (and whether
 * the last read found one).
 * @param[in] hInfo a WSQ_Info; not NULL.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hInfo, -10 "hInfo is not a WSQ_Info" for an
 *   object that is not a WSQ_Info, -11 for a NULL pValue. */
Y_API YResult YWsqInfoGetHasNISTCom(HYObject hInfo, YBoolean* pValue) Y_NOEXCEPT;
/** Sets whether a WSQ writer writes a NIST_Com comment block.
 * @param[in,out] hInfo a WSQ_Info; not NULL.
 * @param value non-zero to write one.
 * @return 0, or -11 for a NULL hInfo, -10 "hInfo is not a WSQ_Info" for an
 *   object that is not a WSQ_Info. */
Y_API YResult YWsqInfoSetHasNISTCom(HYObject hInfo, YBoolean value) Y_NOEXCEPT;
/* A counted reference to the info's NIST_Com block. */
/** Gives the NIST_Com block a WSQ_Info holds (the one read, or the one to
 * write).
 * @param[in] hInfo a WSQ_Info; not NULL.
 * @param[out] phValue receives the block with a reference of its own
 *   (released with YObjectUnref), or NULL when there is none; not NULL.
 * @return 0, or -11 for a NULL hInfo, -10 "hInfo is not a WSQ_Info" for an
 *   object that is not a WSQ_Info, -11 for a NULL phValue. */
Y_API YResult YWsqInfoGetNISTCom(HYObject hInfo, HYObject* phValue) Y_NOEXCEPT;
/** Gives the encoder's implementation number of the last read (the frame
 * header's).
 * @param[in] hInfo a WSQ_Info; not NULL.
 * @param[out] pValue receives the number; not NULL.
 * @return 0, or -11 for a NULL hInfo, -10 "hInfo is not a WSQ_Info" for an
 *   object that is not a WSQ_Info, -11 for a NULL pValue. */
Y_API YResult YWsqInfoGetImplementationNumber(HYObject hInfo, YUInt16* pValue) Y_NOEXCEPT;
/** Copies the 64 subband rectangles of the decomposition into the caller's
 * array, as many as fit, or counts them.
 * @param[in] hInfo a WSQ_Info; not NULL.
 * @param[out] arValues the array, or NULL to ask for the count only.
 * @param valuesLength the array's length in elements; not negative when
 *   arValues is given.
 * @return the count, 64, or -11 for a NULL hInfo, -10 "hInfo is not a WSQ_Info"
 *   for an object that is not a WSQ_Info, -12 for a negative valuesLength. */
Y_API YResult YWsqInfoGetSubbands(HYObject hInfo, YRect* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Copies the 64 quantiser bin widths of the last read into the caller's
 * array, as many as fit, or counts them.
 * @param[in] hInfo a WSQ_Info; not NULL.
 * @param[out] arValues the array, or NULL to ask for the count only.
 * @param valuesLength the array's length in elements; not negative when
 *   arValues is given.
 * @return the count, 64, or -11 for a NULL hInfo, -10 "hInfo is not a WSQ_Info"
 *   for an object that is not a WSQ_Info, -12 for a negative valuesLength. */
Y_API YResult YWsqInfoGetQBin(HYObject hInfo, YDouble* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Copies the 64 zero-bin widths of the last read into the caller's array, as
 * many as fit, or counts them.
 * @param[in] hInfo a WSQ_Info; not NULL.
 * @param[out] arValues the array, or NULL to ask for the count only.
 * @param valuesLength the array's length in elements; not negative when
 *   arValues is given.
 * @return the count, 64, or -11 for a NULL hInfo, -10 "hInfo is not a WSQ_Info"
 *   for an object that is not a WSQ_Info, -12 for a negative valuesLength. */
Y_API YResult YWsqInfoGetZBin(HYObject hInfo, YDouble* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Copies the quantised coefficients the last read kept (Width x Height of
 * them) into the caller's array, as many as fit, or counts them.
 * @param[in] hInfo a WSQ_Info; not NULL.
 * @param[out] arValues the array, or NULL to ask for the count only.
 * @param valuesLength the array's length in elements; not negative when
 *   arValues is given.
 * @return the count (0 when no coefficients were kept), or -11 for a NULL
 *   hInfo, -10 "hInfo is not a WSQ_Info" for an object that is not a WSQ_Info,
 *   -12 for a negative valuesLength, -8 for a count over 2147483647. */
Y_API YResult YWsqInfoGetBinIndex(HYObject hInfo, YInt16* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Tells whether an image can be written as WSQ with an info's settings.
 * @param[in] hInfo a WSQ_Info, or NULL to check the image alone.
 * @param[in] hImage the image, or NULL to check the info alone.
 * @param flags not used; 0.
 * @return 0, or -10 "hInfo is not a WSQ_Info" for an hInfo that is not a
 *   WSQ_Info or an image with a side below the format's minimum, -6 for an info
 *   whose width or height is below it, an image of undefined pixel type or one
 *   with a side over 65535, -10 "The object is not of the expected type" for an
 *   hImage that is not an image. */
Y_API YResult YWsqCheckImage(HYObject hInfo, HYObject hImage, YUInt32 flags) Y_NOEXCEPT;

/** Reads the first image of a WSQ file named by a string.
 * @param[in] hFileName the file name; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a coding the reader does not support, -4 when
 *   memory runs out. */
Y_API YResult YWsqLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a WSQ file named by ANSI text.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a coding the reader does not support, -4 when
 *   memory runs out. */
Y_API YResult YWsqLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a WSQ file named by UTF-16 text.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a coding the reader does not support, -4 when
 *   memory runs out. */
Y_API YResult YWsqLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of WSQ data held in a YBuffer.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or phImage, -29 for a malformed or
 *   foreign file, -15 for one cut short, -6 for a coding the reader does not
 *   support, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YWsqLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of WSQ data in memory.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage or a NULL pBuffer with a size, -29
 *   for a malformed or foreign file, -15 for one cut short, -6 for a coding
 *   the reader does not support, -4 when memory runs out. */
Y_API YResult YWsqLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of WSQ data from a stream, at its position.
 * @param[in] hStream the stream; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or phImage, -29 for a malformed or
 *   foreign file, -15 for one cut short, -6 for a coding the reader does not
 *   support, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hStream that is not a stream. */
Y_API YResult YWsqLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
/** Writes an image as a WSQ file named by a string, replacing a file of that
 * name.
 * @param[in] hImage the image; not NULL.
 * @param bitRate the bit rate, above 0 and at most 8.
 * @param[in] hFileName the file name; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -12 for a bit rate outside (0, 8],
 *   -10 for a NULL, empty or blank file name, -19 for a folder that does not
 *   exist, -24 when access is denied, -14 when writing fails, -6 for an
 *   image WSQ cannot hold (undefined pixel type, a side over 65535), -10 for
 *   one too small, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YWsqSaveImageToFile(HYObject hImage, YSingle bitRate, HYString hFileName) Y_NOEXCEPT;
/** Writes an image as a WSQ file named by ANSI text, replacing a file of that
 * name.
 * @param[in] hImage the image; not NULL.
 * @param bitRate the bit rate, above 0 and at most 8.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @return 0, or -11 for a NULL hImage, -12 for a bit rate outside (0, 8],
 *   -10 for a NULL, empty or blank file name, -19 for a folder that does not
 *   exist, -24 when access is denied, -14 when writing fails, -6 for an
 *   image WSQ cannot hold (undefined pixel type, a side over 65535), -10 for
 *   one too small, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YWsqSaveImageToFileA(HYObject hImage, YSingle bitRate, const YAChar* szFileName) Y_NOEXCEPT;
/** Writes an image as a WSQ file named by UTF-16 text, replacing a file of
 * that name.
 * @param[in] hImage the image; not NULL.
 * @param bitRate the bit rate, above 0 and at most 8.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -12 for a bit rate outside (0, 8],
 *   -10 for a NULL, empty or blank file name, -19 for a folder that does not
 *   exist, -24 when access is denied, -14 when writing fails, -6 for an
 *   image WSQ cannot hold (undefined pixel type, a side over 65535), -10 for
 *   one too small, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YWsqSaveImageToFileW(HYObject hImage, YSingle bitRate, const YWChar* szFileName) Y_NOEXCEPT;
/** Writes an image as WSQ data into a new YBuffer.
 * @param[in] hImage the image; not NULL.
 * @param bitRate the bit rate, above 0 and at most 8.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage or phBuffer, -12 for a bit rate
 *   outside (0, 8], -6 for an image WSQ cannot hold (undefined pixel type, a
 *   side over 65535), -10 for one too small, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YWsqSaveImageToBuffer(HYObject hImage, YSingle bitRate, HYObject* phBuffer) Y_NOEXCEPT;
/** Writes an image as WSQ data into a new memory block.
 * @param[in] hImage the image; not NULL.
 * @param bitRate the bit rate, above 0 and at most 8.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; not NULL.
 * @return 0, or -11 for a NULL hImage, ppBuffer or pBufferSize, -12 for a
 *   bit rate outside (0, 8], -6 for an image WSQ cannot hold (undefined
 *   pixel type, a side over 65535), -10 for one too small, -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hImage that
 *   is not an image. */
Y_API YResult YWsqSaveImageToMemory(HYObject hImage, YSingle bitRate, void** ppBuffer,
                                    YSizeType* pBufferSize) Y_NOEXCEPT;
/** Writes an image as WSQ data to a stream, at its position.
 * @param[in] hImage the image; not NULL.
 * @param bitRate the bit rate, above 0 and at most 8.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -11 for a NULL hImage or hStream, -12 for a bit rate outside
 *   (0, 8], -6 for an image WSQ cannot hold (undefined pixel type, a side
 *   over 65535), -10 for one too small, -14 when writing fails, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an hImage
 *   that is not an image or an hStream that is not a stream. */
Y_API YResult YWsqSaveImageToStream(HYObject hImage, YSingle bitRate, HYStream hStream) Y_NOEXCEPT;

/* ---- JPEG 2000 ----------------------------------------------------------------- */

/** The encoding profile a JPEG 2000 writer uses. */
typedef enum Jpeg2KProfile_ Y_ENUM_BASE {
  jpeg2kpNone = 0,
  jpeg2kpFingerprint_1000_PPI = 1000,
  jpeg2kpFaceLossy = 2000,
  jpeg2kpFaceLossless = 2001
} Jpeg2KProfile;

/** The colour space a JP2 file names in its colour box (COLR). */
typedef enum Jpeg2KColorspace_ Y_ENUM_BASE {
  j2kcUnknown = 0,
  j2kcsRGB = 16,
  j2kcGrayscale = 17,
  j2kcsYCC = 18
} Jpeg2KColorspace;

/** How a component of a JP2 Component Mapping box is used. */
typedef enum Jpeg2KComponentMapType_ Y_ENUM_BASE { j2kcmtDirectUse = 0, j2kcmtPaletteMapping = 1 } Jpeg2KComponentMapType;

/** The type of a channel of a JP2 Channel Definition box. */
typedef enum Jpeg2KChannelType_ Y_ENUM_BASE {
  j2kctColor = 0,
  j2kctOpacity = 1,
  j2kctPremultipliedOpacity = 2,
  j2kctUnspecified = 65535
} Jpeg2KChannelType;

/** One entry of a Component Mapping box. */
typedef struct Jpeg2KComponentMapping_ {
  /** @{ */
  /** The component, how it is used, and the palette column it maps through. */
  YUInt16 Index;
  Jpeg2KComponentMapType MapType;
  YUInt8 PaletteColumn;
  /** @} */
} Jpeg2KComponentMapping;

/** One entry of a Channel Definition box. */
typedef struct Jpeg2KChannelDefinition_ {
  /** @{ */
  /** The channel, its type, and the colour it belongs to. */
  YUInt16 Index;
  Jpeg2KChannelType Type;
  YUInt16 Association;
  /** @} */
} Jpeg2KChannelDefinition;

/** Makes a fresh definition record of the Jpeg2KProfile enumeration type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out, or -6 in a
 *   build without OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KProfileDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the Jpeg2KProfile enumeration type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down), or -6 in a build without
 *   OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KProfileTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the Jpeg2KColorspace enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out, or -6 in a
 *   build without OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KColorspaceDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the Jpeg2KColorspace enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down), or -6 in a build without
 *   OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KColorspaceTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the Jpeg2KComponentMapType enumeration
 * type, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out, or -6 in a
 *   build without OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KComponentMapTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the Jpeg2KComponentMapType enumeration type, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down), or -6 in a build without
 *   OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KComponentMapTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the Jpeg2KChannelType enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out, or -6 in a
 *   build without OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KChannelTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the Jpeg2KChannelType enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down), or -6 in a build without
 *   OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KChannelTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the Jpeg2KComponentMapping structure
 * type, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out, or -6 in a
 *   build without OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KComponentMappingDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the Jpeg2KComponentMapping structure type, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down), or -6 in a build without
 *   OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KComponentMappingTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the Jpeg2KChannelDefinition structure
 * type, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out, or -6 in a
 *   build without OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KChannelDefinitionDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the Jpeg2KChannelDefinition structure type, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down), or -6 in a build without
 *   OpenJPEG and Little CMS. */
Y_API YResult YJpeg2KChannelDefinitionTypeOf(HYType* phType) Y_NOEXCEPT;

/** Gives the encoding profile a JPEG 2000 writer uses (jpeg2kpNone when it
 * encodes at a compression ratio).
 * @param[in] hInfo a JPEG_2K_Info; not NULL.
 * @param[out] pValue receives the profile; not NULL.
 * @return 0, or -11 for a NULL hInfo or pValue, or -6 in a build without
 *   OpenJPEG and Little CMS, -10 "The object is not of the expected type" for
 *   an hInfo that is not a JPEG 2000 info. */
Y_API YResult YJpeg2KInfoGetProfile(HYObject hInfo, Jpeg2KProfile* pValue) Y_NOEXCEPT;
/** Sets the encoding profile a JPEG 2000 writer uses; jpeg2kpNone leaves the
 * choice to the ratio.
 * @param[in,out] hInfo a JPEG_2K_Info; not NULL.
 * @param value a Jpeg2KProfile.
 * @return 0, or -11 for a NULL hInfo, -16 for a value that is no profile, or
 *   -6 in a build without OpenJPEG and Little CMS, -10 "The object is not of
 *   the expected type" for an hInfo that is not a JPEG 2000 info. */
Y_API YResult YJpeg2KInfoSetProfile(HYObject hInfo, Jpeg2KProfile value) Y_NOEXCEPT;
/** Gives the compression ratio a JPEG 2000 writer uses without a profile.
 * @param[in] hInfo a JPEG_2K_Info; not NULL.
 * @param[out] pValue receives the ratio; not NULL.
 * @return 0, or -11 for a NULL hInfo or pValue, or -6 in a build without
 *   OpenJPEG and Little CMS, -10 "The object is not of the expected type" for
 *   an hInfo that is not a JPEG 2000 info. */
Y_API YResult YJpeg2KInfoGetRatio(HYObject hInfo, YSingle* pValue) Y_NOEXCEPT;
/** Sets the compression ratio a JPEG 2000 writer uses and the profile to
 * jpeg2kpNone; a ratio of 1 or less, or not a number, encodes losslessly.
 * @param[in,out] hInfo a JPEG_2K_Info; not NULL.
 * @param value the ratio.
 * @return 0, or -11 for a NULL hInfo, or -6 in a build without OpenJPEG and
 *   Little CMS, -10 "The object is not of the expected type" for an hInfo that
 *   is not a JPEG 2000 info. */
Y_API YResult YJpeg2KInfoSetRatio(HYObject hInfo, YSingle value) Y_NOEXCEPT;

/** Reads the first image of a JPEG 2000 (JP2 or bare code stream) file named
 * by a string.
 * @param[in] hFileName the file name; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -5 or -6 for a JP2 feature the reader does not read, -6
 *   in a build without OpenJPEG and Little CMS, -4 when memory runs out. */
Y_API YResult YJpeg2KLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a JPEG 2000 (JP2 or bare code stream) file named
 * by ANSI text.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -5 or -6 for a JP2 feature the reader does not read, -6
 *   in a build without OpenJPEG and Little CMS, -4 when memory runs out. */
Y_API YResult YJpeg2KLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a JPEG 2000 (JP2 or bare code stream) file named
 * by UTF-16 text.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -5 or -6 for a JP2 feature the reader does not read, -6
 *   in a build without OpenJPEG and Little CMS, -4 when memory runs out. */
Y_API YResult YJpeg2KLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of JPEG 2000 (JP2 or bare code stream) data held in
 * a YBuffer.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or phImage, -29 for a malformed or
 *   foreign file, -15 for one cut short, -5 or -6 for a JP2 feature the
 *   reader does not read, -6 in a build without OpenJPEG and Little CMS, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hBuffer that is not a buffer. */
Y_API YResult YJpeg2KLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of JPEG 2000 (JP2 or bare code stream) data in
 * memory.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage or a NULL pBuffer with a size, -29
 *   for a malformed or foreign file, -15 for one cut short, -5 or -6 for a
 *   JP2 feature the reader does not read, -6 in a build without OpenJPEG and
 *   Little CMS, -4 when memory runs out. */
Y_API YResult YJpeg2KLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of JPEG 2000 (JP2 or bare code stream) data from a
 * stream, at its position.
 * @param[in] hStream the stream; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or phImage, -29 for a malformed or
 *   foreign file, -15 for one cut short, -5 or -6 for a JP2 feature the
 *   reader does not read, -6 in a build without OpenJPEG and Little CMS, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hStream that is not a stream. */
Y_API YResult YJpeg2KLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
/** Writes an image as a JPEG 2000 file named by a string, replacing a file of
 * that name.
 * @param[in] hImage the image; not NULL.
 * @param ratio the compression ratio; 1 or less, or not a number, encodes
 *   losslessly.
 * @param[in] hFileName the file name; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank
 *   file name, -19 for a folder that does not exist, -24 when access is
 *   denied, -14 when writing fails, -6 for an image JPEG 2000 cannot hold,
 *   or in a build without OpenJPEG and Little CMS, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hImage that is not an
 *   image. */
Y_API YResult YJpeg2KSaveImageToFileWithRatio(HYObject hImage, YSingle ratio, HYString hFileName) Y_NOEXCEPT;
/** Writes an image as a JPEG 2000 file named by ANSI text, replacing a file
 * of that name.
 * @param[in] hImage the image; not NULL.
 * @param ratio the compression ratio; 1 or less, or not a number, encodes
 *   losslessly.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank
 *   file name, -19 for a folder that does not exist, -24 when access is
 *   denied, -14 when writing fails, -6 for an image JPEG 2000 cannot hold,
 *   or in a build without OpenJPEG and Little CMS, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hImage that is not an
 *   image. */
Y_API YResult YJpeg2KSaveImageToFileWithRatioA(HYObject hImage, YSingle ratio, const YAChar* szFileName) Y_NOEXCEPT;
/** Writes an image as a JPEG 2000 file named by UTF-16 text, replacing a file
 * of that name.
 * @param[in] hImage the image; not NULL.
 * @param ratio the compression ratio; 1 or less, or not a number, encodes
 *   losslessly.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank
 *   file name, -19 for a folder that does not exist, -24 when access is
 *   denied, -14 when writing fails, -6 for an image JPEG 2000 cannot hold,
 *   or in a build without OpenJPEG and Little CMS, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hImage that is not an
 *   image. */
Y_API YResult YJpeg2KSaveImageToFileWithRatioW(HYObject hImage, YSingle ratio, const YWChar* szFileName) Y_NOEXCEPT;
/** Writes an image as JPEG 2000 data into a new YBuffer.
 * @param[in] hImage the image; not NULL.
 * @param ratio the compression ratio; 1 or less, or not a number, encodes
 *   losslessly.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage or phBuffer, -6 for an image
 *   JPEG 2000 cannot hold, or in a build without OpenJPEG and Little CMS, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hImage that is not an image. */
Y_API YResult YJpeg2KSaveImageToBufferWithRatio(HYObject hImage, YSingle ratio, HYObject* phBuffer) Y_NOEXCEPT;
/** Writes an image as JPEG 2000 data into a new memory block.
 * @param[in] hImage the image; not NULL.
 * @param ratio the compression ratio; 1 or less, or not a number, encodes
 *   losslessly.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; not NULL.
 * @return 0, or -11 for a NULL hImage, ppBuffer or pBufferSize, -6 for
 *   an image JPEG 2000 cannot hold, or in a build without OpenJPEG and
 *   Little CMS, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YJpeg2KSaveImageToMemoryWithRatio(HYObject hImage, YSingle ratio, void** ppBuffer,
                                                YSizeType* pBufferSize) Y_NOEXCEPT;
/** Writes an image as JPEG 2000 data to a stream, at its position.
 * @param[in] hImage the image; not NULL.
 * @param ratio the compression ratio; 1 or less, or not a number, encodes
 *   losslessly.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -11 for a NULL hImage or hStream, -6 for an image JPEG
 *   2000 cannot hold, or in a build without OpenJPEG and Little CMS, -14
 *   when writing fails, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hImage that is not an image or an hStream that is not
 *   a stream. */
Y_API YResult YJpeg2KSaveImageToStreamWithRatio(HYObject hImage, YSingle ratio, HYStream hStream) Y_NOEXCEPT;
/** Writes an image as a JPEG 2000 file named by a string, replacing a file of
 * that name.
 * @param[in] hImage the image; not NULL.
 * @param profile the encoding profile; jpeg2kpNone encodes losslessly.
 * @param[in] hFileName the file name; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -16 for a value that is no profile,
 *   -10 for a NULL, empty or blank file name, -19 for a folder that does not
 *   exist, -24 when access is denied, -14 when writing fails, -6 for an
 *   image JPEG 2000 cannot hold, or in a build without OpenJPEG and Little
 *   CMS, -4 when memory runs out, -10 "The object is not of the expected type"
 *   for an hImage that is not an image. */
Y_API YResult YJpeg2KSaveImageToFileWithProfile(HYObject hImage, Jpeg2KProfile profile, HYString hFileName) Y_NOEXCEPT;
/** Writes an image as a JPEG 2000 file named by ANSI text, replacing a file
 * of that name.
 * @param[in] hImage the image; not NULL.
 * @param profile the encoding profile; jpeg2kpNone encodes losslessly.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @return 0, or -11 for a NULL hImage, -16 for a value that is no profile,
 *   -10 for a NULL, empty or blank file name, -19 for a folder that does not
 *   exist, -24 when access is denied, -14 when writing fails, -6 for an
 *   image JPEG 2000 cannot hold, or in a build without OpenJPEG and Little
 *   CMS, -4 when memory runs out, -10 "The object is not of the expected type"
 *   for an hImage that is not an image. */
Y_API YResult YJpeg2KSaveImageToFileWithProfileA(HYObject hImage, Jpeg2KProfile profile,
                                                 const YAChar* szFileName) Y_NOEXCEPT;
/** Writes an image as a JPEG 2000 file named by UTF-16 text, replacing a file
 * of that name.
 * @param[in] hImage the image; not NULL.
 * @param profile the encoding profile; jpeg2kpNone encodes losslessly.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -16 for a value that is no profile,
 *   -10 for a NULL, empty or blank file name, -19 for a folder that does not
 *   exist, -24 when access is denied, -14 when writing fails, -6 for an
 *   image JPEG 2000 cannot hold, or in a build without OpenJPEG and Little
 *   CMS, -4 when memory runs out, -10 "The object is not of the expected type"
 *   for an hImage that is not an image. */
Y_API YResult YJpeg2KSaveImageToFileWithProfileW(HYObject hImage, Jpeg2KProfile profile,
                                                 const YWChar* szFileName) Y_NOEXCEPT;
/** Writes an image as JPEG 2000 data into a new YBuffer.
 * @param[in] hImage the image; not NULL.
 * @param profile the encoding profile; jpeg2kpNone encodes losslessly.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage or phBuffer, -16 for a value that is
 *   no profile, -6 for an image JPEG 2000 cannot hold, or in a build without
 *   OpenJPEG and Little CMS, -4 when memory runs out, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YJpeg2KSaveImageToBufferWithProfile(HYObject hImage, Jpeg2KProfile profile, HYObject* phBuffer) Y_NOEXCEPT;
/** Writes an image as JPEG 2000 data into a new memory block.
 * @param[in] hImage the image; not NULL.
 * @param profile the encoding profile; jpeg2kpNone encodes losslessly.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; not NULL.
 * @return 0, or -11 for a NULL hImage, ppBuffer or pBufferSize, -16 for a
 *   value that is no profile, -6 for an image JPEG 2000 cannot hold, or in a
 *   build without OpenJPEG and Little CMS, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YJpeg2KSaveImageToMemoryWithProfile(HYObject hImage, Jpeg2KProfile profile, void** ppBuffer,
                                                  YSizeType* pBufferSize) Y_NOEXCEPT;
/** Writes an image as JPEG 2000 data to a stream, at its position.
 * @param[in] hImage the image; not NULL.
 * @param profile the encoding profile; jpeg2kpNone encodes losslessly.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -11 for a NULL hImage or hStream, -16 for a value that is no
 *   profile, -6 for an image JPEG 2000 cannot hold, or in a build without
 *   OpenJPEG and Little CMS, -14 when writing fails, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImage that is not
 *   an image or an hStream that is not a stream. */
Y_API YResult YJpeg2KSaveImageToStreamWithProfile(HYObject hImage, Jpeg2KProfile profile, HYStream hStream) Y_NOEXCEPT;

/* ---- TIFF ---------------------------------------------------------------------- */

/** The values of a TIFF tag (TIFF 6.0): the kind of a subfile. TIFF is
 * read-only: one image per image file directory of the chain; the info type
 * TIFF_Info holds every tag of one directory as read-only properties. */
typedef enum TiffSubfileType_ Y_ENUM_BASE {
  tiffstNone = 0,
  tiffstReducedResolution = 1,
  tiffstPage = 2,
  tiffstTransparencyMask = 4
} TiffSubfileType;

/** The values of the TIFF Compression tag. */
typedef enum TiffCompression_ Y_ENUM_BASE {
  tiffcUncompressed = 1,
  tiffcCCITT_1D = 2,
  tiffcGroup3Fax = 3,
  tiffcGroup4Fax = 4,
  tiffcLZW = 5,
  tiffcOld_JPEG = 6,
  tiffcJPEG = 7,
  tiffcDeflate = 8,
  tiffcPackBits = 32773,
  tiffcOldDeflate = 32946
} TiffCompression;

/** The values of the TIFF PhotometricInterpretation tag. */
typedef enum TiffPhotometricInterpretation_ Y_ENUM_BASE {
  tiffpiWhiteIsZero = 0,
  tiffpiBlackIsZero = 1,
  tiffpiRGB = 2,
  tiffpiRGB_Palette = 3,
  tiffpiTransparencyMask = 4,
  tiffpiSeparated = 5,
  tiffpiYCbCr = 6,
  tiffpiCIE_Lab = 8
} TiffPhotometricInterpretation;

/** The values of the TIFF Threshholding tag. */
typedef enum TiffThreshholding_ Y_ENUM_BASE { tiffthNone = 1, tiffthOrdered = 2, tiffthRandom = 3 } TiffThreshholding;

/** The values of the TIFF FillOrder tag. */
typedef enum TiffFillOrder_ Y_ENUM_BASE { tifffoNormal = 1, tifffoReverse = 2 } TiffFillOrder;

/** The values of the TIFF Orientation tag. */
typedef enum TiffOrientation_ Y_ENUM_BASE {
  tiffoTopDownLeftToRight = 1,
  tiffoTopDownRightToLeft = 2,
  tiffoBottomUpRightToLeft = 3,
  tiffoBottomUpLeftToRight = 4,
  tiffoLeftToRightTopDown = 5,
  tiffoRightToLeftTopDown = 6,
  tiffoRightToLeftBottomUp = 7,
  tiffoLeftToRightBottomUp = 8
} TiffOrientation;

/** The values of the TIFF PlanarConfiguration tag. */
typedef enum TiffPlanarConfiguration_ Y_ENUM_BASE { tiffpcChunky = 1, tiffpcPlanar = 2 } TiffPlanarConfiguration;

/** The values of the TIFF ResolutionUnit tag. */
typedef enum TiffResolutionUnit_ Y_ENUM_BASE { tiffruNone = 1, tiffruInch = 2, tiffruCentimeter = 3 } TiffResolutionUnit;

/** The values of the TIFF Predictor tag. */
typedef enum TiffPredictor_ Y_ENUM_BASE {
  tiffpNone = 1,
  tiffpHorizontalDifferencing = 2,
  tiffpFPHorizontalDifferencing = 3
} TiffPredictor;

/** The values of the TIFF ExtraSamples tag; None (-1) is no TIFF value: it
 * marks a colour sample. */
typedef enum TiffExtraSampleType_ Y_ENUM_BASE {
  tiffestNone = -1,
  tiffestUnspecified = 0,
  tiffestAssociatedAlpha = 1,
  tiffestUnassociatedAlpha = 2
} TiffExtraSampleType;

/** The values of the TIFF SampleFormat tag. */
typedef enum TiffSampleFormat_ Y_ENUM_BASE {
  tiffsfUnsignedInteger = 1,
  tiffsfSignedInteger = 2,
  tiffsfFloatingPoint = 3,
  tiffsfUndefined = 4
} TiffSampleFormat;

/** Whether a TIFF image's data lies in strips or tiles. */
typedef enum TiffDataOrganization_ Y_ENUM_BASE { tiffdoStrips = 1, tiffdoTiles = 2 } TiffDataOrganization;

/** The field types of a directory entry. */
typedef enum TiffType_ Y_ENUM_BASE {
  tifftNone = 0,
  tifftByte = 1,
  tifftAscii = 2,
  tifftShort = 3,
  tifftLong = 4,
  tifftRational = 5,
  tifftSByte = 6,
  tifftUndefined = 7,
  tifftSShort = 8,
  tifftSLong = 9,
  tifftSRational = 10,
  tifftFloat = 11,
  tifftDouble = 12
} TiffType;

/** One sample of a pixel. */
typedef struct TiffSampleInfo_ {
  /** @{ */
  /** Its BitsPerSample, its TiffSampleFormat (from SampleFormat) and its
   * TiffExtraSampleType (from ExtraSamples; None for colour samples). */
  YUInt32 BitCount;              /**< BitsPerSample */
  YInt32 Format;    /**< TiffSampleFormat, from SampleFormat */
  YInt32 ExtraType; /**< TiffExtraSampleType, from ExtraSamples; None for colour samples */
  /** @} */
} TiffSampleInfo;

/** One strip or tile. */
typedef struct TiffDataPartInfo_ {
  /** @{ */
  /** Where it starts, relative to the start of the TIFF data, and its byte
   * count (0 when the file gives none). */
  YUInt32 Offset;
  YUInt32 ByteCount; /**< 0 when the file gives none */
  /** @} */
} TiffDataPartInfo;

/** Makes a fresh definition record of the TiffSubfileType enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffSubfileTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffSubfileType enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffSubfileTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffCompression enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffCompressionDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffCompression enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffCompressionTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffPhotometricInterpretation
 * enumeration type, the one the type function registers; a program has no
 * need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffPhotometricInterpretationDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffPhotometricInterpretation enumeration type, registering
 * it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffPhotometricInterpretationTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffThreshholding enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffThreshholdingDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffThreshholding enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffThreshholdingTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffFillOrder enumeration type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffFillOrderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffFillOrder enumeration type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffFillOrderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffOrientation enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffOrientationDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffOrientation enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffOrientationTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffPlanarConfiguration enumeration
 * type, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffPlanarConfigurationDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffPlanarConfiguration enumeration type, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffPlanarConfigurationTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffResolutionUnit enumeration
 * type, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffResolutionUnitDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffResolutionUnit enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffResolutionUnitTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffPredictor enumeration type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffPredictorDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffPredictor enumeration type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffPredictorTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffExtraSampleType enumeration
 * type, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffExtraSampleTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffExtraSampleType enumeration type, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffExtraSampleTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffSampleFormat enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffSampleFormatDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffSampleFormat enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffSampleFormatTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffDataOrganization enumeration
 * type, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffDataOrganizationDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffDataOrganization enumeration type, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffDataOrganizationTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffType enumeration type, the one
 * the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffType enumeration type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffSampleInfo structure type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffSampleInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffSampleInfo structure type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffSampleInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TiffDataPartInfo structure type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffDataPartInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TiffDataPartInfo structure type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffDataPartInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/* YTiffInfoTypeOf and YTiffReaderTypeOf are in media/image.h. */

/** Tells whether the image of a TIFF directory can be decoded and gives its
 * pixel format: the compression (none, Group 3, Group 4, LZW, PackBits), the
 * orientation, fill order, planar configuration, samples and photometric
 * interpretation are checked.
 * @param[in] hInfo the TIFF_Info of the directory; NULL checks nothing of
 *   it, but is refused when pPixelFormat is given.
 * @param[in] hImage an image to check against the info as well, or NULL.
 * @param flags 0x1 decodes an unknown photometric interpretation as pixel
 *   type Undefined.
 * @param[out] pPixelFormat receives the pixel format, or NULL when not
 *   wanted.
 * @return 0, or -11 for a NULL hInfo with pPixelFormat, -6 for a directory
 *   whose image cannot be decoded (its message names what: compression,
 *   orientation, fill order, planar configuration, bits per channel, sample
 *   format...), -10 "The object is not of the expected type" for an hInfo that
 *   is not a TIFF info or an hImage that is not an image. */
Y_API YResult YTiffInfoCheckPixelFormat(HYObject hInfo, HYObject hImage, YUInt32 flags,
                                        YPixelFormat* pPixelFormat) Y_NOEXCEPT;

/** Reads the image of the first directory of a TIFF file named by a string.
 * @param[in] hFileName the file name; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a directory whose image cannot be decoded, -4 when
 *   memory runs out. */
Y_API YResult YTiffCreateImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the image of the first directory of a TIFF file named by ANSI text.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a directory whose image cannot be decoded, -4 when
 *   memory runs out. */
Y_API YResult YTiffCreateImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the image of the first directory of a TIFF file named by UTF-16 text.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a directory whose image cannot be decoded, -4 when
 *   memory runs out. */
Y_API YResult YTiffCreateImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the image of the first directory of TIFF data held in a YBuffer.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or phImage, -29 for a malformed or
 *   foreign file, -15 for one cut short, -6 for a directory whose image
 *   cannot be decoded, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hBuffer that is not a buffer. */
Y_API YResult YTiffCreateImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
/** Reads the image of the first directory of TIFF data in memory.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage or a NULL pBuffer with a size, -29
 *   for a malformed or foreign file, -15 for one cut short, -6 for a
 *   directory whose image cannot be decoded, -4 when memory runs out. */
Y_API YResult YTiffCreateImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
/** Reads the image of the first directory of TIFF data from a stream, at its
 * position.
 * @param[in] hStream the stream; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or phImage, -29 for a malformed or
 *   foreign file, -15 for one cut short, -6 for a directory whose image
 *   cannot be decoded, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hStream that is not a stream. */
Y_API YResult YTiffCreateImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;

/** Decodes CCITT Group 3 (ITU-T T.4) fax data into bi-level rows, 0 white and
 * 1 black, most significant bit first; damaged data ends the decoding
 * without an error, the row it ran out in written white.
 * @param[in] hSrcBuffer the buffer holding the coded data; not NULL.
 * @param width the row's width in pixels; 0 writes nothing.
 * @param rowStride the bytes of one destination row, at least (width + 7) /
 *   8.
 * @param options 0x1 two-dimensional coding, 0x4 fill bits before each EOL;
 *   no other bit.
 * @param[in,out] hDstBuffer the buffer the rows are written into, as many as
 *   it holds; not NULL.
 * @return 0, or -11 for a NULL buffer, -10 for another option bit or a
 *   rowStride below the row's bytes, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hSrcBuffer that is not a buffer or an
 *   hDstBuffer that is not a buffer. */
Y_API YResult YCcittDecodeGroup3(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                 HYObject hDstBuffer) Y_NOEXCEPT;
/** Decodes CCITT Group 4 (ITU-T T.6) fax data into bi-level rows, 0 white and
 * 1 black, most significant bit first; damaged data ends the decoding
 * without an error.
 * @param[in] hSrcBuffer the buffer holding the coded data; not NULL.
 * @param width the row's width in pixels; 0 writes nothing.
 * @param rowStride the bytes of one destination row, at least (width + 7) /
 *   8.
 * @param options 0; no option is defined.
 * @param[in,out] hDstBuffer the buffer the rows are written into, as many as
 *   it holds; not NULL.
 * @return 0, or -11 for a NULL buffer, -10 for options other than 0 or a
 *   rowStride below the row's bytes, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hSrcBuffer that is not a buffer or an
 *   hDstBuffer that is not a buffer. */
Y_API YResult YCcittDecodeGroup4(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                 HYObject hDstBuffer) Y_NOEXCEPT;
/** Encodes bi-level rows as CCITT Group 3 (ITU-T T.4) fax data, with an EOL
 * before each row.
 * @param[in] hSrcBuffer the buffer holding the bi-level rows, 0 white and 1
 *   black, most significant bit first; not NULL.
 * @param width the row's width in pixels.
 * @param rowStride the bytes of one source row, at least (width + 7) / 8 and
 *   not 0.
 * @param options 0x1 two-dimensional coding (with a tag bit after each EOL),
 *   0x4 fill bits so that each EOL ends on a byte boundary; no other bit.
 * @param[in] hOutputStream the stream the data is written to; not NULL.
 * @return 0, or -11 for a NULL buffer or stream, -10 for another option bit
 *   or a rowStride of 0 or below the row's bytes, -14 when writing fails, -4
 *   when memory runs out, -10 "The object is not of the expected type" for
 *   an hSrcBuffer that is not a buffer or an hOutputStream that is not a
 *   stream. */
Y_API YResult YCcittEncodeGroup3(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                 HYStream hOutputStream) Y_NOEXCEPT;
/** Encodes bi-level rows as CCITT Group 4 (ITU-T T.6) fax data, ended by an
 * end-of-facsimile-block.
 * @param[in] hSrcBuffer the buffer holding the bi-level rows, 0 white and 1
 *   black, most significant bit first; not NULL.
 * @param width the row's width in pixels.
 * @param rowStride the bytes of one source row, at least (width + 7) / 8 and
 *   not 0.
 * @param options 0; no option is defined.
 * @param[in] hOutputStream the stream the data is written to; not NULL.
 * @return 0, or -11 for a NULL buffer or stream, -10 for options other than
 *   0 or a rowStride of 0 or below the row's bytes, -14 when writing fails,
 *   -4 when memory runs out, -10 "The object is not of the expected type" for
 *   an hSrcBuffer that is not a buffer or an hOutputStream that is not a
 *   stream. */
Y_API YResult YCcittEncodeGroup4(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                 HYStream hOutputStream) Y_NOEXCEPT;

/** Decodes TIFF LZW data (either bit order of the old and the new form) into
 * a buffer; malformed or short input ends the decoding without an error and
 * leaves the rest of the destination as it was.
 * @param[in] hSrcBuffer the buffer holding the coded data; not NULL.
 * @param[in,out] hDstBuffer the buffer the bytes are written into, as many
 *   as it holds; not NULL.
 * @return 0, or -11 for a NULL buffer, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hSrcBuffer that is not a buffer or an
 *   hDstBuffer that is not a buffer. */
Y_API YResult YLzwDecode(HYObject hSrcBuffer, HYObject hDstBuffer) Y_NOEXCEPT;
/** Decodes PackBits run-length data into a buffer; malformed or short input
 * ends the decoding without an error and leaves the rest of the destination
 * as it was.
 * @param[in] hSrcBuffer the buffer holding the coded data; not NULL.
 * @param[in,out] hDstBuffer the buffer the bytes are written into, as many
 *   as it holds; not NULL.
 * @return 0, or -11 for a NULL buffer, -10 "The object is not of the expected
 *   type" for an hSrcBuffer that is not a buffer or an hDstBuffer that is not a
 *   buffer. */
Y_API YResult YPackBitsDecode(HYObject hSrcBuffer, HYObject hDstBuffer) Y_NOEXCEPT;

/* ---- NIST IHead ---------------------------------------------------------------- */

/** The compression code of a NIST IHead header. */
typedef enum YIHeadCompression_ Y_ENUM_BASE {
  ihcUncompressed = 0,
  ihcCCITT_Group_3 = 1,
  ihcCCITT_Group_4 = 2,
  ihcRunLength = 5,
  ihcJpegLossless = 6,
  ihcWsq = 7
} YIHeadCompression;

/** Makes a fresh definition record of the YIHeadCompression enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YIHeadCompressionDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YIHeadCompression enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YIHeadCompressionTypeOf(HYType* phType) Y_NOEXCEPT;
/* I|Head_Info: every header field as a property; IHeadReader, IHeadWriter. */
/** Makes a fresh definition record of IHead_Info, the information type of
 * NIST IHead files (every header field a property), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YIHeadInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out IHead_Info, the information type of NIST IHead files (every
 * header field a property), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YIHeadInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the NIST IHead reader type, the one the
 * type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YIHeadReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the NIST IHead reader type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YIHeadReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the NIST IHead writer type, the one the
 * type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YIHeadWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the NIST IHead writer type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YIHeadWriterTypeOf(HYType* phType) Y_NOEXCEPT;

/** Checks an IHead header's rules and an image for the IHead coder, and gives
 * on request what a row of the header's image needs.
 * @param[in] hInfo an IHead_Info whose rules are checked (header size, depth
 *   1, 2, 4 or 8, no compression or lossless JPEG, byte units and alignment,
 *   natural orders), or NULL.
 * @param[in] hImage an image to check for writing (a defined pixel type,
 *   sides up to 9999999), or NULL; with it, lossless JPEG compression in
 *   hInfo is refused.
 * @param flags not used; 0.
 * @param width the row's width in pixels, for pRowSize and ppRowBuffer.
 * @param[out] pRowSize receives a row's size in bytes; NULL when not wanted,
 *   but needed with ppRowBuffer.
 * @param[out] ppRowBuffer receives a new row buffer of that size, freed with
 *   YMemoryFree; NULL when not wanted. NULL after a failure.
 * @param[out] pPixelFormat receives the pixel format of the header's image;
 *   NULL when not wanted.
 * @return 0, or -29 for an invalid header size, -6 for a rule the coder does
 *   not support or an image it cannot write, -11 for a NULL pRowSize with
 *   ppRowBuffer, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hInfo that is not an IHead info or an hImage that is
 *   not an image. */
Y_API YResult YIHeadCheck(HYObject hInfo, HYObject hImage, YUInt32 flags, YUInt32 width, YSizeType* pRowSize,
                          void** ppRowBuffer, YPixelFormat* pPixelFormat) Y_NOEXCEPT;

/** Reads the first image of a NIST IHead file named by a string.
 * @param[in] hFileName the file name; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a header the reader does not support, -4 when
 *   memory runs out. */
Y_API YResult YIHeadLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a NIST IHead file named by ANSI text.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a header the reader does not support, -4 when
 *   memory runs out. */
Y_API YResult YIHeadLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a NIST IHead file named by UTF-16 text.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a header the reader does not support, -4 when
 *   memory runs out. */
Y_API YResult YIHeadLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of NIST IHead data held in a YBuffer.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or phImage, -29 for a malformed or
 *   foreign file, -15 for one cut short, -6 for a header the reader does not
 *   support, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YIHeadLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of NIST IHead data in memory.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage or a NULL pBuffer with a size, -29
 *   for a malformed or foreign file, -15 for one cut short, -6 for a header
 *   the reader does not support, -4 when memory runs out. */
Y_API YResult YIHeadLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of NIST IHead data from a stream, at its position.
 * @param[in] hStream the stream; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or phImage, -29 for a malformed or
 *   foreign file, -15 for one cut short, -6 for a header the reader does not
 *   support, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hStream that is not a stream. */
Y_API YResult YIHeadLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
/** Writes an image as a NIST IHead file named by a string, replacing a file
 * of that name.
 * @param[in] hImage the image; not NULL.
 * @param[in] hFileName the file name; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 for an image IHead cannot hold (undefined
 *   pixel type, a side over 9999999), -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImage that is not an image. */
Y_API YResult YIHeadSaveImageToFile(HYObject hImage, HYString hFileName) Y_NOEXCEPT;
/** Writes an image as a NIST IHead file named by ANSI text, replacing a file
 * of that name.
 * @param[in] hImage the image; not NULL.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 for an image IHead cannot hold (undefined
 *   pixel type, a side over 9999999), -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImage that is not an image. */
Y_API YResult YIHeadSaveImageToFileA(HYObject hImage, const YAChar* szFileName) Y_NOEXCEPT;
/** Writes an image as a NIST IHead file named by UTF-16 text, replacing a
 * file of that name.
 * @param[in] hImage the image; not NULL.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 for an image IHead cannot hold (undefined
 *   pixel type, a side over 9999999), -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImage that is not an image. */
Y_API YResult YIHeadSaveImageToFileW(HYObject hImage, const YWChar* szFileName) Y_NOEXCEPT;
/** Writes an image as NIST IHead data into a new YBuffer.
 * @param[in] hImage the image; not NULL.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage or phBuffer, -6 for an image IHead
 *   cannot hold (undefined pixel type, a side over 9999999), -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hImage that
 *   is not an image. */
Y_API YResult YIHeadSaveImageToBuffer(HYObject hImage, HYObject* phBuffer) Y_NOEXCEPT;
/** Writes an image as NIST IHead data into a new memory block.
 * @param[in] hImage the image; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pSize receives the block's size in bytes; not NULL.
 * @return 0, or -11 for a NULL hImage, ppBuffer or pSize, -6 for an image
 *   IHead cannot hold (undefined pixel type, a side over 9999999), -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an hImage
 *   that is not an image. */
Y_API YResult YIHeadSaveImageToMemory(HYObject hImage, void** ppBuffer, YSizeType* pSize) Y_NOEXCEPT;
/** Writes an image as NIST IHead data to a stream, at its position.
 * @param[in] hImage the image; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -11 for a NULL hImage or hStream, -6 for an image IHead
 *   cannot hold (undefined pixel type, a side over 9999999), -14 when
 *   writing fails, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hImage that is not an image or an hStream that is not
 *   a stream. */
Y_API YResult YIHeadSaveImageToStream(HYObject hImage, HYStream hStream) Y_NOEXCEPT;

/* ---- Lossless JPEG ------------------------------------------------------------- */

/** Decodes the lossless JPEG block of an IHead file into 8-bit pixels, rows
 * of exactly width bytes.
 * @param[in] hBuffer the buffer holding the block; not NULL.
 * @param width the image's width; 0 decodes nothing.
 * @param height the image's height; 0 decodes nothing.
 * @param depth the sample depth, which sets only the first prediction.
 * @param[out] pPixels width x height bytes to fill; not NULL unless width or
 *   height is 0.
 * @return 0, or -11 for a NULL hBuffer or pPixels, -29 for a malformed
 *   block, -15 for one cut short, -10 "The object is not of the expected type"
 *   for an hBuffer that is not a buffer. */
Y_API YResult YJpegLosslessDecode(HYObject hBuffer, YUInt32 width, YUInt32 height, YUInt32 depth,
                                  YUInt8* pPixels) Y_NOEXCEPT;
/** Writes a grayscale or RGB image to a stream as a lossless JPEG stream with
 * a NIST comment: predictor 4, one scan and one optimal table per component.
 * @param[in] hImage the image, grayscale or RGB; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -11 for a NULL hImage or hStream, -10 for an image neither
 *   grayscale nor RGB, -6 for one with a side over 65535, -14 when writing
 *   fails, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image or an hStream that is not a
 *   stream. */
Y_API YResult YJpegLosslessEncodeImage(HYObject hImage, HYStream hStream) Y_NOEXCEPT;

/* ---- JPEG ---------------------------------------------------------------------- */

/** Makes a fresh definition record of JPEG_Info, the information type of JPEG
 * files (Width, Height, IsLossless, Quality, ColorSpace, NumberOfComponents,
 * XDensity, YDensity, DensityUnit), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YJpegInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out JPEG_Info, the information type of JPEG files (Width, Height,
 * IsLossless, Quality, ColorSpace, NumberOfComponents, XDensity, YDensity,
 * DensityUnit), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YJpegInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the JPEG reader type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YJpegReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the JPEG reader type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YJpegReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the JPEG writer type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YJpegWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the JPEG writer type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YJpegWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** Gives the quality a JPEG writer encodes with, 1 to 100.
 * @param[in] hInfo a JPEG_Info; not NULL.
 * @param[out] pValue receives the quality; not NULL.
 * @return 0, or -11 for a NULL hInfo or pValue, or -6 in a build without
 *   libjpeg, -10 "The object is not of the expected type" for an hInfo that is
 *   not a JPEG info. */
Y_API YResult YJpegInfoGetQuality(HYObject hInfo, YInt32* pValue) Y_NOEXCEPT;
/** Sets the quality a JPEG writer encodes with; 75 is the default.
 * @param[in,out] hInfo a JPEG_Info; not NULL.
 * @param value the quality, 1 to 100.
 * @return 0, or -11 for a NULL hInfo, -12 for a quality outside 1..100, or
 *   -6 in a build without libjpeg, -10 "The object is not of the expected type"
 *   for an hInfo that is not a JPEG info. */
Y_API YResult YJpegInfoSetQuality(HYObject hInfo, YInt32 value) Y_NOEXCEPT;
/** Tells whether a JPEG writer uses the lossless encoder (and whether the
 * last read was lossless).
 * @param[in] hInfo a JPEG_Info; not NULL.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hInfo or pValue, or -6 in a build without
 *   libjpeg, -10 "The object is not of the expected type" for an hInfo that is
 *   not a JPEG info. */
Y_API YResult YJpegInfoGetIsLossless(HYObject hInfo, YBoolean* pValue) Y_NOEXCEPT;
/** Sets whether a JPEG writer uses the lossless encoder.
 * @param[in,out] hInfo a JPEG_Info; not NULL.
 * @param value non-zero for the lossless encoder.
 * @return 0, or -11 for a NULL hInfo, or -6 in a build without libjpeg, -10
 *   "The object is not of the expected type" for an hInfo that is not a JPEG
 *   info. */
Y_API YResult YJpegInfoSetIsLossless(HYObject hInfo, YBoolean value) Y_NOEXCEPT;

/** Checks a JPEG_Info (its sides, quality and colour space) and gives the
 * pixel format it implies, and checks an image for writing (its pixel format
 * and resolution).
 * @param[in] hInfo a JPEG_Info, or NULL to check the image alone; needed
 *   with pPixelFormat.
 * @param[in] hImage an image to check, or NULL.
 * @param flags bit 0 lets an unknown colour space read as pixel type
 *   Undefined.
 * @param[out] pPixelFormat receives the pixel format, or NULL when not
 *   wanted.
 * @return 0, or -11 for a NULL hInfo with pPixelFormat, -6 for sides over
 *   2147483647, a quality outside 1..100, a colour space the reader does not
 *   map (unknown without flag bit 0) or an image JPEG cannot hold, -5 for a
 *   colour space out of the list, or -6 in a build without libjpeg, -10 "The
 *   object is not of the expected type" for an hInfo that is not a JPEG info or
 *   an hImage that is not an image. */
Y_API YResult YJpegCheck(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat) Y_NOEXCEPT;
/** Encodes one baseline JPEG image to the stream of a JPEG writer, with an
 * info's settings.
 * @param[in] hWriter the JPEG writer; not NULL.
 * @param[in] hImage the image; not NULL.
 * @param[in] hInfo the JPEG_Info to encode with; not NULL.
 * @param flags passed to YJpegCheck.
 * @return 0, or -11 for a NULL argument, the codes of YJpegCheck, -6 for an
 *   image whose channels do not match the info's components, -90 for a
 *   failure libjpeg reports (a write to the writer's stream that fails among
 *   them, the stream's error its inner error), -4 when memory runs out, or
 *   -6 in a build without libjpeg, -10 "The object is not of the
 *   expected type" for an hWriter that is not an image writer or an hImage that
 *   is not an image or an hInfo that is not a JPEG info. */
Y_API YResult YJpegCompress(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) Y_NOEXCEPT;

/** Reads the first image of a JPEG file named by a string.
 * @param[in] hFileName the file name; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -90 for data that is not JPEG, is cut short
 *   or that libjpeg cannot decode (with libjpeg's message, as "Not a JPEG
 *   file: ..."), -29 for damaged data libjpeg had to make up ("JPEG data is
 *   damaged: ..."; no image is given), -6 for a colour space the reader does
 *   not map or in a build without libjpeg, -4 when memory runs out. */
Y_API YResult YJpegLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a JPEG file named by ANSI text.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -90 for data that is not JPEG, is cut short
 *   or that libjpeg cannot decode (with libjpeg's message, as "Not a JPEG
 *   file: ..."), -29 for damaged data libjpeg had to make up ("JPEG data is
 *   damaged: ..."; no image is given), -6 for a colour space the reader does
 *   not map or in a build without libjpeg, -4 when memory runs out. */
Y_API YResult YJpegLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a JPEG file named by UTF-16 text.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -90 for data that is not JPEG, is cut short
 *   or that libjpeg cannot decode (with libjpeg's message, as "Not a JPEG
 *   file: ..."), -29 for damaged data libjpeg had to make up ("JPEG data is
 *   damaged: ..."; no image is given), -6 for a colour space the reader does
 *   not map or in a build without libjpeg, -4 when memory runs out. */
Y_API YResult YJpegLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of JPEG data held in a YBuffer.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or phImage, -90 for data that is not
 *   JPEG, is cut short or that libjpeg cannot decode (with libjpeg's
 *   message, as "Not a JPEG file: ..."), -29 for damaged data libjpeg had to
 *   make up ("JPEG data is damaged: ..."; no image is given), -6 for a
 *   colour space the reader does not map or in a build without libjpeg, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hBuffer that is not a buffer. */
Y_API YResult YJpegLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of JPEG data in memory.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage or a NULL pBuffer with a size, -90
 *   for data that is not JPEG, is cut short or that libjpeg cannot decode
 *   (with libjpeg's message, as "Not a JPEG file: ..."), -29 for damaged
 *   data libjpeg had to make up ("JPEG data is damaged: ..."; no image is
 *   given), -6 for a colour space the reader does not map or in a build
 *   without libjpeg, -4 when memory runs out. */
Y_API YResult YJpegLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of JPEG data from a stream, at its position.
 * @param[in] hStream the stream; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or phImage, -90 for data that is not
 *   JPEG, is cut short or that libjpeg cannot decode (with libjpeg's
 *   message, as "Not a JPEG file: ..."), -29 for damaged data libjpeg had to
 *   make up ("JPEG data is damaged: ..."; no image is given), -6 for a
 *   colour space the reader does not map or in a build without libjpeg, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hStream that is not a stream. */
Y_API YResult YJpegLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
/** Writes an image as a JPEG file named by a string, replacing a file of that
 * name.
 * @param[in] hImage the image; not NULL.
 * @param quality the quality, 1 to 100.
 * @param[in] hFileName the file name; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -12 for a quality outside 1..100, -10
 *   for a NULL, empty or blank file name, -19 for a folder that does not
 *   exist, -24 when access is denied, -14 when writing fails, -6 for an
 *   image JPEG cannot hold (its pixel format or resolution) or in a build
 *   without libjpeg, -90 for a failure libjpeg reports, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImage that is not
 *   an image. */
Y_API YResult YJpegSaveImageToFile(HYObject hImage, YInt32 quality, HYString hFileName) Y_NOEXCEPT;
/** Writes an image as a JPEG file named by ANSI text, replacing a file of
 * that name.
 * @param[in] hImage the image; not NULL.
 * @param quality the quality, 1 to 100.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @return 0, or -11 for a NULL hImage, -12 for a quality outside 1..100, -10
 *   for a NULL, empty or blank file name, -19 for a folder that does not
 *   exist, -24 when access is denied, -14 when writing fails, -6 for an
 *   image JPEG cannot hold (its pixel format or resolution) or in a build
 *   without libjpeg, -90 for a failure libjpeg reports, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImage that is not
 *   an image. */
Y_API YResult YJpegSaveImageToFileA(HYObject hImage, YInt32 quality, const YAChar* szFileName) Y_NOEXCEPT;
/** Writes an image as a JPEG file named by UTF-16 text, replacing a file of
 * that name.
 * @param[in] hImage the image; not NULL.
 * @param quality the quality, 1 to 100.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -12 for a quality outside 1..100, -10
 *   for a NULL, empty or blank file name, -19 for a folder that does not
 *   exist, -24 when access is denied, -14 when writing fails, -6 for an
 *   image JPEG cannot hold (its pixel format or resolution) or in a build
 *   without libjpeg, -90 for a failure libjpeg reports, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImage that is not
 *   an image. */
Y_API YResult YJpegSaveImageToFileW(HYObject hImage, YInt32 quality, const YWChar* szFileName) Y_NOEXCEPT;
/** Writes an image as JPEG data into a new YBuffer.
 * @param[in] hImage the image; not NULL.
 * @param quality the quality, 1 to 100.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage or phBuffer, -12 for a quality outside
 *   1..100, -6 for an image JPEG cannot hold (its pixel format or
 *   resolution) or in a build without libjpeg, -90 for a failure libjpeg
 *   reports, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YJpegSaveImageToBuffer(HYObject hImage, YInt32 quality, HYObject* phBuffer) Y_NOEXCEPT;
/** Writes an image as JPEG data into a new memory block.
 * @param[in] hImage the image; not NULL.
 * @param quality the quality, 1 to 100.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pSize receives the block's size in bytes; not NULL.
 * @return 0, or -11 for a NULL hImage, ppBuffer or pSize, -12 for a quality
 *   outside 1..100, -6 for an image JPEG cannot hold (its pixel format or
 *   resolution) or in a build without libjpeg, -90 for a failure libjpeg
 *   reports, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YJpegSaveImageToMemory(HYObject hImage, YInt32 quality, void** ppBuffer, YSizeType* pSize) Y_NOEXCEPT;
/** Writes an image as JPEG data to a stream, at its position.
 * @param[in] hImage the image; not NULL.
 * @param quality the quality, 1 to 100.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -11 for a NULL hImage or hStream, -12 for a quality outside
 *   1..100, -6 for an image JPEG cannot hold (its pixel format or
 *   resolution) or in a build without libjpeg, -90 for a failure libjpeg
 *   reports (a write to hStream that fails among them: "Output file write
 *   error --- out of disk space?", the stream's error its inner error), -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hImage that is not an image or an hStream that is not a stream. */
Y_API YResult YJpegSaveImageToStream(HYObject hImage, YInt32 quality, HYStream hStream) Y_NOEXCEPT;
/** Writes an image as a lossless JPEG file named by a string, replacing a
 * file of that name.
 * @param[in] hImage the image; not NULL.
 * @param[in] hFileName the file name; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 for an image the lossless encoder cannot hold
 *   (neither grayscale nor RGB, a side over 65535) or in a build without
 *   libjpeg, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YJpegSaveImageLosslessToFile(HYObject hImage, HYString hFileName) Y_NOEXCEPT;
/** Writes an image as a lossless JPEG file named by ANSI text, replacing a
 * file of that name.
 * @param[in] hImage the image; not NULL.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 for an image the lossless encoder cannot hold
 *   (neither grayscale nor RGB, a side over 65535) or in a build without
 *   libjpeg, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YJpegSaveImageLosslessToFileA(HYObject hImage, const YAChar* szFileName) Y_NOEXCEPT;
/** Writes an image as a lossless JPEG file named by UTF-16 text, replacing a
 * file of that name.
 * @param[in] hImage the image; not NULL.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 for an image the lossless encoder cannot hold
 *   (neither grayscale nor RGB, a side over 65535) or in a build without
 *   libjpeg, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YJpegSaveImageLosslessToFileW(HYObject hImage, const YWChar* szFileName) Y_NOEXCEPT;
/** Writes an image as lossless JPEG data into a new YBuffer.
 * @param[in] hImage the image; not NULL.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage or phBuffer, -6 for an image the
 *   lossless encoder cannot hold (neither grayscale nor RGB, a side over
 *   65535) or in a build without libjpeg, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YJpegSaveImageLosslessToBuffer(HYObject hImage, HYObject* phBuffer) Y_NOEXCEPT;
/** Writes an image as lossless JPEG data into a new memory block.
 * @param[in] hImage the image; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pSize receives the block's size in bytes; not NULL.
 * @return 0, or -11 for a NULL hImage, ppBuffer or pSize, -6 for an image
 *   the lossless encoder cannot hold (neither grayscale nor RGB, a side over
 *   65535) or in a build without libjpeg, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YJpegSaveImageLosslessToMemory(HYObject hImage, void** ppBuffer, YSizeType* pSize) Y_NOEXCEPT;
/** Writes an image as lossless JPEG data to a stream, at its position.
 * @param[in] hImage the image; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -11 for a NULL hImage or hStream, -6 for an image the
 *   lossless encoder cannot hold (neither grayscale nor RGB, a side over
 *   65535) or in a build without libjpeg, -14 when writing fails, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an hImage
 *   that is not an image or an hStream that is not a stream. */
Y_API YResult YJpegSaveImageLosslessToStream(HYObject hImage, HYStream hStream) Y_NOEXCEPT;

/* ---- PNG ----------------------------------------------------------------------- */

/** Gives the zlib compression level a PNG writer uses, 0 to 9.
 * @param[in] hInfo a PNG_Info; not NULL.
 * @param[out] pValue receives the level; not NULL.
 * @return 0, or -11 for a NULL hInfo or pValue, or -6 in a build without
 *   libpng, -10 "The object is not of the expected type" for an hInfo that is
 *   not a PNG info. */
Y_API YResult YPngInfoGetCompressionLevel(HYObject hInfo, YInt32* pValue) Y_NOEXCEPT;
/** Sets the zlib compression level a PNG writer uses; 6 is the default, 0
 * stores, 9 compresses most.
 * @param[in,out] hInfo a PNG_Info; not NULL.
 * @param value the level, 0 to 9.
 * @return 0, or -11 for a NULL hInfo, -12 for a level outside 0..9, or -6 in
 *   a build without libpng, -10 "The object is not of the expected type" for an
 *   hInfo that is not a PNG info. */
Y_API YResult YPngInfoSetCompressionLevel(HYObject hInfo, YInt32 value) Y_NOEXCEPT;
/** Checks a PNG_Info (its sides and compression level) and gives the pixel
 * format its colour type and bit depth make, and checks an image for writing
 * (its pixel format and resolution).
 * @param[in] hInfo a PNG_Info, or NULL to check the image alone; needed with
 *   pPixelFormat.
 * @param[in] hImage an image to check, or NULL.
 * @param flags not used; 0.
 * @param[out] pPixelFormat receives the pixel format, or NULL when not
 *   wanted.
 * @return 0, or -11 for a NULL hInfo with pPixelFormat, -6 for sides over
 *   2147483647, a level outside 0..9 or an image PNG cannot hold, or -6 in a
 *   build without libpng, -10 "The object is not of the expected type" for an
 *   hInfo that is not a PNG info or an hImage that is not an image. */
Y_API YResult YPngCheck(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat) Y_NOEXCEPT;
/** Reads the first image of a PNG file named by a string.
 * @param[in] hFileName the file name; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -90 for data that is not PNG or that libpng
 *   refuses (with libpng's message, as "Not a PNG file"), -15 for data cut
 *   short ("PNG data is cut short"), -29 for rows wider than the image, -6
 *   in a build without libpng, -4 when memory runs out. */
Y_API YResult YPngLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a PNG file named by ANSI text.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -90 for data that is not PNG or that libpng
 *   refuses (with libpng's message, as "Not a PNG file"), -15 for data cut
 *   short ("PNG data is cut short"), -29 for rows wider than the image, -6
 *   in a build without libpng, -4 when memory runs out. */
Y_API YResult YPngLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a PNG file named by UTF-16 text.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -90 for data that is not PNG or that libpng
 *   refuses (with libpng's message, as "Not a PNG file"), -15 for data cut
 *   short ("PNG data is cut short"), -29 for rows wider than the image, -6
 *   in a build without libpng, -4 when memory runs out. */
Y_API YResult YPngLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of PNG data held in a YBuffer.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or phImage, -90 for data that is not
 *   PNG or that libpng refuses (with libpng's message, as "Not a PNG file"),
 *   -15 for data cut short ("PNG data is cut short"), -29 for rows wider
 *   than the image, -6 in a build without libpng, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hBuffer that is not a
 *   buffer. */
Y_API YResult YPngLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of PNG data in memory.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage or a NULL pBuffer with a size, -90
 *   for data that is not PNG or that libpng refuses (with libpng's message,
 *   as "Not a PNG file"), -15 for data cut short ("PNG data is cut short"),
 *   -29 for rows wider than the image, -6 in a build without libpng, -4 when
 *   memory runs out. */
Y_API YResult YPngLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of PNG data from a stream, at its position.
 * @param[in] hStream the stream; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or phImage, -90 for data that is not
 *   PNG or that libpng refuses (with libpng's message, as "Not a PNG file"),
 *   -15 for data cut short ("PNG data is cut short"), -29 for rows wider
 *   than the image, -6 in a build without libpng, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hStream that is not a
 *   stream. */
Y_API YResult YPngLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
/** Writes an image as a PNG file named by a string, replacing a file of that
 * name.
 * @param[in] hImage the image; not NULL.
 * @param compressionLevel the zlib compression level, 0 to 9.
 * @param[in] hFileName the file name; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -12 for a level outside 0..9, -10 for
 *   a NULL, empty or blank file name, -19 for a folder that does not exist,
 *   -24 when access is denied, -14 when writing fails, -6 for an image PNG
 *   cannot hold (its pixel format or resolution) or in a build without
 *   libpng, -90 for a failure libpng reports, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YPngSaveImageToFile(HYObject hImage, YInt32 compressionLevel, HYString hFileName) Y_NOEXCEPT;
/** Writes an image as a PNG file named by ANSI text, replacing a file of that
 * name.
 * @param[in] hImage the image; not NULL.
 * @param compressionLevel the zlib compression level, 0 to 9.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @return 0, or -11 for a NULL hImage, -12 for a level outside 0..9, -10 for
 *   a NULL, empty or blank file name, -19 for a folder that does not exist,
 *   -24 when access is denied, -14 when writing fails, -6 for an image PNG
 *   cannot hold (its pixel format or resolution) or in a build without
 *   libpng, -90 for a failure libpng reports, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YPngSaveImageToFileA(HYObject hImage, YInt32 compressionLevel, const YAChar* szFileName) Y_NOEXCEPT;
/** Writes an image as a PNG file named by UTF-16 text, replacing a file of
 * that name.
 * @param[in] hImage the image; not NULL.
 * @param compressionLevel the zlib compression level, 0 to 9.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -12 for a level outside 0..9, -10 for
 *   a NULL, empty or blank file name, -19 for a folder that does not exist,
 *   -24 when access is denied, -14 when writing fails, -6 for an image PNG
 *   cannot hold (its pixel format or resolution) or in a build without
 *   libpng, -90 for a failure libpng reports, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YPngSaveImageToFileW(HYObject hImage, YInt32 compressionLevel, const YWChar* szFileName) Y_NOEXCEPT;
/** Writes an image as PNG data into a new YBuffer.
 * @param[in] hImage the image; not NULL.
 * @param compressionLevel the zlib compression level, 0 to 9.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage or phBuffer, -12 for a level outside
 *   0..9, -6 for an image PNG cannot hold (its pixel format or resolution)
 *   or in a build without libpng, -90 for a failure libpng reports, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an hImage
 *   that is not an image. */
Y_API YResult YPngSaveImageToBuffer(HYObject hImage, YInt32 compressionLevel, HYObject* phBuffer) Y_NOEXCEPT;
/** Writes an image as PNG data into a new memory block.
 * @param[in] hImage the image; not NULL.
 * @param compressionLevel the zlib compression level, 0 to 9.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; not NULL.
 * @return 0, or -11 for a NULL hImage, ppBuffer or pBufferSize, -12 for a
 *   level outside 0..9, -6 for an image PNG cannot hold (its pixel format or
 *   resolution) or in a build without libpng, -90 for a failure libpng
 *   reports, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YPngSaveImageToMemory(HYObject hImage, YInt32 compressionLevel, void** ppBuffer,
                                    YSizeType* pBufferSize) Y_NOEXCEPT;
/** Writes an image as PNG data to a stream, at its position.
 * @param[in] hImage the image; not NULL.
 * @param compressionLevel the zlib compression level, 0 to 9.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -11 for a NULL hImage or hStream, -12 for a level outside
 *   0..9, -6 for an image PNG cannot hold (its pixel format or resolution)
 *   or in a build without libpng, -90 for a failure libpng reports (a write
 *   to hStream that fails among them: "YStream write failed", the stream's
 *   error its inner error), -4 when memory runs out, -10 "The object is not
 *   of the expected type" for an hImage that is not an image or an hStream
 *   that is not a stream. */
Y_API YResult YPngSaveImageToStream(HYObject hImage, YInt32 compressionLevel, HYStream hStream) Y_NOEXCEPT;

/** @} */

#endif /* Y_MEDIA_FORMATS_H */
