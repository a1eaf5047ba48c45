# Symbol visibility of the library's modules and of the shared library built
# from them: every module library compiles with hidden visibility, so that only
# what its public headers mark Y_API (visibility "default" on ELF, dllexport
# on Windows) leaves the shared library.  A module library applies
# y_hidden_symbols to itself; the shared library applies y_export_public_only.

# Hidden visibility by default for the code of a module library.
function(y_hidden_symbols target)
  set_target_properties(${target} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# The shared library exports the Y_API functions only.  On ELF a version
# script also keeps local what the standard library's headers mark visible
# (instantiations of its templates in the library's code): only extern "C"
# names of the library's prefixes stay global, and of those only the ones
# compiled visible.  The DLL exports its dllexport functions alone already.
function(y_export_public_only target)
  y_hidden_symbols(${target})
  if(NOT WIN32)
    set(script "${PROJECT_SOURCE_DIR}/cmake/exports.map")
    # The library's own calls of its exported functions bind inside it at
    # link time, so that the loader looks up only what other programs call.
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}" "LINKER:-Bsymbolic-functions")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  endif()
endfunction()
