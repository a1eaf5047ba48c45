// The module function, create procedure and description that every library
// module above the core shares: registration on first use under the
// registry's lock (dependences first), a counted reference handed out, and a
// description with the one maker every module carries.  The core's own
// module starts the core and is written apart.
#pragma once

#include "core/core.h"
#include "core/types.h"

namespace ycore {

// What a library module's description holds.  Build and revision are 0; no
// init, first-use, thread or uninit procedures are set.
struct LibraryModuleDescription {
  const YModuleOfProc* dependences;  // module functions, registered first, in order
  YInt32 dependenceCount;
  const YWChar* name;
  const YWChar* title;
  const YWChar* product;
  YInt32 versionMajor;
  YInt32 versionMinor;
};

// The maker's texts, the same in every module.
inline constexpr const YWChar* kLibraryCompany = u"Ambrivex";
inline constexpr const YWChar* kLibraryCopyright = u"Copyright (C) Ambrivex";

// The body of a module function: registers the module with pCreate when
// *phVariable is still NULL, then hands out a counted reference (a NULL
// phModule still registers, then fails with "phValue is NULL").
YResult LibraryModuleOf(YModuleCreateProc pCreate, HYModule* phVariable, HYModule* phModule) noexcept;

// The body of a create procedure: "phModule is NULL", else a new module
// filled by pDescribe; released again when that fails.
YResult LibraryModuleCreate(YResult (*pDescribe)(HYModule), HYModule* phModule) noexcept;

// Fills a fresh module in the order options, dependences, name, title,
// product, company, copyright, major, minor, build, revision; the first
// failing setter stops it.
YResult LibraryModuleDescribe(HYModule hModule, const LibraryModuleDescription& description) noexcept;

}  // namespace ycore
