// What the format files share: the one-call load and save functions every
// format writes with one macro over its core calls, and the records of the
// placeholder info, reader and writer types of a format whose coding is not
// built (each refuses through the placeholder slots, so the format can be
// registered, detected and chosen before it can code images).
#pragma once

#include "media/formats.h"
#include "media/image/image_private.h"

#include <bit>

namespace ymedia {

// An info type; writable formats refuse in PrepareForImage, the others keep
// the base slot.
constexpr ImageInfoTypeRecord PlaceholderInfoRecord(const YWChar* name, bool writable) {
  return {
      .expandable = {
          .object = ycore::ObjectPart<ImageInfoTypeRecord>(YMediaModuleOf, {
              .name = name,
              .baseTypeOf = YImageInfoTypeOf,
              .baseInstanceSize = sizeof(ImageInfo),
              .instanceSize = sizeof(ImageInfo),
              .isCloneable = Y_TRUE,
          }),
      },
      .PrepareForImage = writable ? PlaceholderPrepareForImage : nullptr,
  };
}

constexpr ImageReaderTypeRecord PlaceholderReaderRecord(const YWChar* name) {
  return {
      .object = ycore::ObjectPart<ImageReaderTypeRecord>(YMediaModuleOf, {
          .name = name,
          .baseTypeOf = YImageReaderTypeOf,
          .baseInstanceSize = sizeof(ImageReader),
          .instanceSize = sizeof(ImageReader),
      }),
      .Open = PlaceholderOpen,
      .Read = PlaceholderRead,
  };
}

constexpr ImageWriterTypeRecord PlaceholderWriterRecord(const YWChar* name) {
  return {
      .object = ycore::ObjectPart<ImageWriterTypeRecord>(YMediaModuleOf, {
          .name = name,
          .baseTypeOf = YImageWriterTypeOf,
          .baseInstanceSize = sizeof(ImageWriter),
          .instanceSize = sizeof(ImageWriter),
      }),
      .Begin = PlaceholderBegin,
      .Check = PlaceholderCheck,
      .Write = PlaceholderWrite,
  };
}

// ---- One-call load and save functions ------------------------------------------------------
//
// Each format's six loaders (from a file named by a string, an A or W text,
// a buffer, memory and a stream) and six savers of each family (to the same)
// are written by Y_FORMAT_LOAD_FUNCTIONS and Y_FORMAT_SAVE_FUNCTIONS over the
// format's core calls, a type with
//   LoadFromFile(name, phImage)         name: HYString, const YAChar* or const YWChar*
//   LoadFromBuffer(hBuffer, phImage)
//   LoadFromMemory(pBuffer, bufferSize, phImage)
//   LoadFromStream(hStream, phImage)
//   SaveToFile(hImage, name, choice...)
//   SaveToBuffer(hImage, phBuffer, choice...)
//   SaveToMemory(hImage, ppBuffer, pBufferSize, choice...)
//   SaveToStream(hImage, hStream, choice...)
// where choice is the family's own argument (a quality, a bit rate), if any.

// The core calls of a format that codes its images: every call goes through
// the framework with the descriptor getFormat gives; a save sets its choice
// on the info it writes with by choose(hInfo, choice...).
template <FormatRefGetter getFormat, auto choose = NoSaveChoices>
struct FormatCalls {
  static YResult LoadFromFile(HYString hFileName, HYObject* phImage) noexcept {
    return LoadImageWithFormatFromFile(getFormat, hFileName, phImage);
  }
  template <typename Char>
  static YResult LoadFromFile(const Char* szFileName, HYObject* phImage) noexcept {
    return ycore::WithWrappedText(szFileName, [&](HYString h) { return LoadFromFile(h, phImage); });
  }
  static YResult LoadFromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {
    return LoadImageWithFormatFromBuffer(getFormat, hBuffer, phImage);
  }
  static YResult LoadFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept {
    return LoadImageWithFormatFromMemory(getFormat, pBuffer, bufferSize, phImage);
  }
  static YResult LoadFromStream(HYStream hStream, HYObject* phImage) noexcept {
    return LoadImageWithFormatFromStream(getFormat, hStream, phImage);
  }

  template <typename... Choice>
  static YResult SaveToFile(HYObject hImage, HYString hFileName, Choice... choice) noexcept {
    return SaveImageWithFormatToFile(getFormat, hImage, hFileName, Configure(choice...));
  }
  template <typename Char, typename... Choice>
  static YResult SaveToFile(HYObject hImage, const Char* szFileName, Choice... choice) noexcept {
    return ycore::WithWrappedText(szFileName, [&](HYString h) { return SaveToFile(hImage, h, choice...); });
  }
  template <typename... Choice>
  static YResult SaveToBuffer(HYObject hImage, HYObject* phBuffer, Choice... choice) noexcept {
    return SaveImageWithFormatToBuffer(getFormat, hImage, phBuffer, Configure(choice...));
  }
  template <typename... Choice>
  static YResult SaveToMemory(HYObject hImage, void** ppBuffer, YSizeType* pBufferSize, Choice... choice) noexcept {
    return SaveImageWithFormatToMemory(getFormat, hImage, ppBuffer, pBufferSize, Configure(choice...));
  }
  template <typename... Choice>
  static YResult SaveToStream(HYObject hImage, HYStream hStream, Choice... choice) noexcept {
    return SaveImageWithFormatToStream(getFormat, hImage, hStream, Configure(choice...));
  }

 private:
  template <typename... Choice>
  static auto Configure(Choice... choice) noexcept {
    return [=](HYObject hInfo) noexcept { return choose(hInfo, choice...); };
  }
};

// -6 "Reading <name> images is not supported yet", or "Writing ...": what
// the placeholder reader and writer of the format named szFormatName report.
YResult RefuseForFormat(bool writing, const YWChar* szFormatName) noexcept;

// The core calls of a format whose coding is not in this build: each clears
// what it would give back and refuses as the placeholder reader and writer
// do, whatever its arguments.  kFormatName is the format's display name.
template <const YWChar* kFormatName>
struct RefusedFormatCalls {
  template <typename Name>
  static YResult LoadFromFile(Name, HYObject* phImage) noexcept {
    return RefuseReading(phImage);
  }
  static YResult LoadFromBuffer(HYObject, HYObject* phImage) noexcept { return RefuseReading(phImage); }
  static YResult LoadFromMemory(const void*, YSizeType, HYObject* phImage) noexcept { return RefuseReading(phImage); }
  static YResult LoadFromStream(HYStream, HYObject* phImage) noexcept { return RefuseReading(phImage); }

  template <typename Name, typename... Choice>
  static YResult SaveToFile(HYObject, Name, Choice...) noexcept {
    return RefuseForFormat(true, kFormatName);
  }
  template <typename... Choice>
  static YResult SaveToBuffer(HYObject, HYObject* phBuffer, Choice...) noexcept {
    if (phBuffer != nullptr) *phBuffer = nullptr;
    return RefuseForFormat(true, kFormatName);
  }
  template <typename... Choice>
  static YResult SaveToMemory(HYObject, void** ppBuffer, YSizeType* pBufferSize, Choice...) noexcept {
    if (pBufferSize != nullptr) *pBufferSize = 0;
    if (ppBuffer != nullptr) *ppBuffer = nullptr;
    return RefuseForFormat(true, kFormatName);
  }
  template <typename... Choice>
  static YResult SaveToStream(HYObject, HYStream, Choice...) noexcept {
    return RefuseForFormat(true, kFormatName);
  }

 private:
  static YResult RefuseReading(HYObject* phImage) noexcept {
    if (phImage != nullptr) *phImage = nullptr;
    return RefuseForFormat(false, kFormatName);
  }
};

}  // namespace ymedia

// The choice argument of a save family, given to the macros as its type and
// name (or not at all): as a parameter before the destination, and as an
// argument after it.
#define Y_FORMAT_APPLY_(macro, ...) macro(__VA_ARGS__)
#define Y_FORMAT_CHOICE_PARAMETER_(type, name) type name,
#define Y_FORMAT_CHOICE_ARGUMENT_(type, name) , name
#define Y_FORMAT_CHOICE_PARAMETER(...) __VA_OPT__(Y_FORMAT_APPLY_(Y_FORMAT_CHOICE_PARAMETER_, __VA_ARGS__))
#define Y_FORMAT_CHOICE_ARGUMENT(...) __VA_OPT__(Y_FORMAT_APPLY_(Y_FORMAT_CHOICE_ARGUMENT_, __VA_ARGS__))

// The six loaders Load##FromFile, FromFileA, FromFileW, FromBuffer,
// FromMemory and FromStream over the core calls Core.
#define Y_FORMAT_LOAD_FUNCTIONS(Load, Core)                                                                    \
  extern "C" YResult Load##FromFile(HYString hFileName, HYObject* phImage) noexcept {                         \
    return Core::LoadFromFile(hFileName, phImage);                                                             \
  }                                                                                                            \
  extern "C" YResult Load##FromFileA(const YAChar* szFileName, HYObject* phImage) noexcept {                  \
    return Core::LoadFromFile(szFileName, phImage);                                                            \
  }                                                                                                            \
  extern "C" YResult Load##FromFileW(const YWChar* szFileName, HYObject* phImage) noexcept {                  \
    return Core::LoadFromFile(szFileName, phImage);                                                            \
  }                                                                                                            \
  extern "C" YResult Load##FromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {                         \
    if (hBuffer != nullptr) {                                                                                  \
      if (phImage != nullptr) *phImage = nullptr;                                                              \
      Y_CHECK_KIND(hBuffer, YBuffer);                                                                          \
    }                                                                                                          \
    return Core::LoadFromBuffer(hBuffer, phImage);                                                             \
  }                                                                                                            \
  extern "C" YResult Load##FromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept { \
    return Core::LoadFromMemory(pBuffer, bufferSize, phImage);                                                 \
  }                                                                                                            \
  extern "C" YResult Load##FromStream(HYStream hStream, HYObject* phImage) noexcept {                         \
    if (hStream != nullptr) {                                                                                  \
      if (phImage != nullptr) *phImage = nullptr;                                                              \
      Y_CHECK_KIND(hStream, YStream);                                                                          \
    }                                                                                                          \
    return Core::LoadFromStream(hStream, phImage);                                                             \
  }                                                                                                            \
  static_assert(true)

// The six savers of one family, Save##ToFile##Suffix and its A and W forms,
// Save##ToBuffer##Suffix, ToMemory and ToStream over the core calls Core;
// the optional last two arguments are the type and name of the family's
// choice, the savers' second parameter.
#define Y_FORMAT_SAVE_FUNCTIONS(Save, Suffix, Core, ...)                                                      \
  extern "C" YResult Save##ToFile##Suffix(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)             \
                                          HYString hFileName) noexcept {                                      \
    if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);                                                      \
    return Core::SaveToFile(hImage, hFileName Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));                        \
  }                                                                                                           \
  extern "C" YResult Save##ToFile##Suffix##A(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)          \
                                             const YAChar* szFileName) noexcept {                             \
    if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);                                                      \
    return Core::SaveToFile(hImage, szFileName Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));                       \
  }                                                                                                           \
  extern "C" YResult Save##ToFile##Suffix##W(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)          \
                                             const YWChar* szFileName) noexcept {                             \
    if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);                                                      \
    return Core::SaveToFile(hImage, szFileName Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));                       \
  }                                                                                                           \
  extern "C" YResult Save##ToBuffer##Suffix(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)           \
                                            HYObject* phBuffer) noexcept {                                    \
    if (hImage != nullptr) {                                                                                  \
      if (phBuffer != nullptr) *phBuffer = nullptr;                                                           \
      Y_CHECK_KIND(hImage, YImage);                                                                           \
    }                                                                                                         \
    return Core::SaveToBuffer(hImage, phBuffer Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));                       \
  }                                                                                                           \
  extern "C" YResult Save##ToMemory##Suffix(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)           \
                                            void** ppBuffer, YSizeType* pBufferSize) noexcept {               \
    if (hImage != nullptr) {                                                                                  \
      if (pBufferSize != nullptr) *pBufferSize = 0;                                                           \
      if (ppBuffer != nullptr) *ppBuffer = nullptr;                                                           \
      Y_CHECK_KIND(hImage, YImage);                                                                           \
    }                                                                                                         \
    return Core::SaveToMemory(hImage, ppBuffer, pBufferSize Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));          \
  }                                                                                                           \
  extern "C" YResult Save##ToStream##Suffix(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)           \
                                            HYStream hStream) noexcept {                                      \
    if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);                                                      \
    if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);                                                   \
    return Core::SaveToStream(hImage, hStream Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));                        \
  }                                                                                                           \
  static_assert(true)
