/** \file
 * YCore's enum types and enum text: the core's own enums registered over
 * YInt32, and enum values as names and back.  Part of core/values.h. */
#ifndef Y_CORE_VALUES_ENUM_TYPES_H
#define Y_CORE_VALUES_ENUM_TYPES_H

#include "../core.h"
#include "../text.h"
#include "../types.h"

/* ---- Enum types of the core ---------------------------------------------- */

/** @{ */
/** The core's enums as registered enum types over YInt32 (value names without
 * their prefix): YTypeCode ("YTC"), YMemoryType ("YMMT"), YModuleOptions
 * (a flags enum, "YMO") and YEncoding ("YE").  YTls's type functions are
 * with the slots in core/core.h. */
Y_API YResult YTypeCodeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTypeCodeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YMemoryTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMemoryTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YModuleOptionsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YModuleOptionsTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YEncodingDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YEncodingTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */

/* ---- Enum text ------------------------------------------------------------- */

/** @{ */
/** Enum values as names and back.  An enum format starts with g, G (general:
 * flags for a flags enum, else one name), e, E (one name) or f, F (flags),
 * followed by an identifier format for the names; upper case compares names
 * ignoring case when parsing.  Any other first character makes the whole
 * string a number format.  YEnumParseFormat stores the kind (g 0, e 1, f 2,
 * number 3, plus 8 for G, E, F) and the inner format (NULL when empty).
 * YEnumConstantToString takes an identifier format, not an enum format. */
Y_API YResult YEnumParseFormat(HYString hFormat, HYString* phInnerFormat, YInt32* pFormat) Y_NOEXCEPT;
Y_API YResult YEnumConstantToString(HYType pType, const YEnumConstant* pEnumConstant, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumValueToString(HYType pType, const void* pValue, YSizeType valueSize, HYString hFormat,
                                 HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumValueParse(HYType pType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                              YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumToString(HYType hType, YInt32 value, HYString hFormat, HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumToStringByTypeOfA(YTypeOfProc pTypeOf, YInt32 value, const YAChar* szFormat,
                                     HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumToStringByTypeOfW(YTypeOfProc pTypeOf, YInt32 value, const YWChar* szFormat,
                                     HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumParse(HYType hType, HYString hValue, HYString hFormat, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumParseByTypeOfA(YTypeOfProc pTypeOf, HYString hValue, const YAChar* szFormat,
                                  YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumParseByTypeOfW(YTypeOfProc pTypeOf, HYString hValue, const YWChar* szFormat,
                                  YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumParseCharsByTypeOfA(YTypeOfProc pTypeOf, const YAChar* szValue, const YAChar* szFormat,
                                       YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumParseCharsByTypeOfW(YTypeOfProc pTypeOf, const YWChar* szValue, const YWChar* szFormat,
                                       YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumTryParse(HYType hType, HYString hValue, HYString hFormat, YInt32* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumTryParseByTypeOfA(YTypeOfProc pTypeOf, HYString hValue, const YAChar* szFormat, YInt32* pValue,
                                     YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumTryParseByTypeOfW(YTypeOfProc pTypeOf, HYString hValue, const YWChar* szFormat, YInt32* pValue,
                                     YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumTryParseCharsByTypeOfA(YTypeOfProc pTypeOf, const YAChar* szValue, const YAChar* szFormat,
                                          YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumTryParseCharsByTypeOfW(YTypeOfProc pTypeOf, const YWChar* szValue, const YWChar* szFormat,
                                          YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */

#endif
