/* YCore's streams, files and text I/O.  So far: operations on path texts.
 * Plain C; every function is extern "C", never throws. */
#ifndef Y_CORE_IO_H
#define Y_CORE_IO_H

#include "core/core.h"
#include "core/text.h"
#include "core/types.h"

/* ---- Paths ------------------------------------------------------------------ */

/* Paths are texts; positions and lengths count UTF-16 units of the wide form.
 * They follow the host's rules: on Windows '\\', '/' and ':' end a directory
 * part, joining inserts '\\', and a path is rooted when it starts with '\\' or
 * with a letter and ':'; on POSIX '/' alone ends a directory part and joins,
 * and a path is rooted when it starts with '/'.  A NULL path is the empty path
 * (except for validation).  Every result string is a new reference; on failure
 * a string out-parameter is set to NULL.  The A and W forms wrap their
 * zero-terminated arguments without copying.  Nothing but the two temporary
 * operations touches the file system. */

/* Y_OK, or -10 for a NULL, empty or white-space path or one with a U+0000 inside. */
Y_API YResult YPathValidate(HYString hPath) Y_NOEXCEPT;
Y_API YResult YPathValidateA(const YAChar* szPath) Y_NOEXCEPT;
Y_API YResult YPathValidateW(const YWChar* szPath) Y_NOEXCEPT;
Y_API YResult YPathIsRooted(HYString hPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YPathIsRootedA(const YAChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YPathIsRootedW(const YWChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
/* The temporary directory with its trailing separator; a new, empty temporary
 * file (named from "ytmp") that the caller owns and deletes. */
Y_API YResult YPathGetTempPath(HYString* phPath) Y_NOEXCEPT;
Y_API YResult YPathGetTempFileName(HYString* phFileName) Y_NOEXCEPT;
/* path2 when path1 is empty or path2 is rooted; path1 when path2 is empty;
 * else path1, a separator unless path1 ends with one, and path2. */
Y_API YResult YPathCombine(HYString hPath1, HYString hPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineWithA(HYString hPath1, const YAChar* szPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineWithW(HYString hPath1, const YWChar* szPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineAWithString(const YAChar* szPath1, HYString hPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineWWithString(const YWChar* szPath1, HYString hPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineA(const YAChar* szPath1, const YAChar* szPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineW(const YWChar* szPath1, const YWChar* szPath2, HYString* phValue) Y_NOEXCEPT;
/* The text before the last separator (empty when there is none). */
Y_API YResult YPathGetDirectoryName(HYString hPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetDirectoryNameA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetDirectoryNameW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
/* The text after the last separator (the whole path when there is none). */
Y_API YResult YPathGetFileName(HYString hPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetFileNameA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetFileNameW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
/* The file name up to its FIRST '.' ("a.b.c" gives "a"). */
Y_API YResult YPathGetFileNameWithoutExtension(HYString hPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetFileNameWithoutExtensionA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetFileNameWithoutExtensionW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
/* Position of the last '.' of the file name, or -1. */
Y_API YResult YPathGetExtensionIndex(HYString hPath, YInt32* pIndex) Y_NOEXCEPT;
/* The extension with its '.', or the empty string. */
Y_API YResult YPathGetExtension(HYString hPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetExtensionA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetExtensionW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathHasExtension(HYString hPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YPathHasExtensionA(const YAChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YPathHasExtensionW(const YWChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
/* The path with its extension replaced ("txt" and ".txt" alike; "" removes it). */
Y_API YResult YPathChangeExtension(HYString hPath, HYString hExtension, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathChangeExtensionToA(HYString hPath, const YAChar* szExtension, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathChangeExtensionToW(HYString hPath, const YWChar* szExtension, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathChangeExtensionA(const YAChar* szPath, const YAChar* szExtension, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathChangeExtensionW(const YWChar* szPath, const YWChar* szExtension, HYString* phValue) Y_NOEXCEPT;
/* YPath is a static type: no instances, only these functions. */
Y_API YResult YPathDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YPathTypeOf(HYType* phType) Y_NOEXCEPT;

#endif
