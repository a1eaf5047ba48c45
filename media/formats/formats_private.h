// What the format files share: the records of the placeholder info, reader
// and writer types of a format whose coding is not built yet.  Each derives
// from the framework's base and refuses through the placeholder slots, so the
// format can be registered, detected and chosen before it can code images.
#pragma once

#include "media/image/image_private.h"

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
      .PrepareForImage = writable ? PlaceholderPrepareForImage : nullptr,  // PrepareForImage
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
      .Open = PlaceholderOpen,  // Open
      .Read = PlaceholderRead,  // Read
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
      .Begin = PlaceholderBegin,  // Begin
      .Check = PlaceholderCheck,  // Check
      .Write = PlaceholderWrite,  // Write
  };
}

}  // namespace ymedia
