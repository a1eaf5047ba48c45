# The Debian packages the scripts install, in one place, and the one check of
# which are missing.  Sourced by scripts/run and scripts/test.

# What the host's Release build needs (scripts/run): the compilers and build
# tools, the image formats' libraries and SQLite for the template database.
y_run_packages=(
  build-essential cmake ninja-build ccache pkg-config
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libopenjp2-7-dev liblcms2-dev libsqlite3-dev
)

# What the tests need beyond it (scripts/test): GoogleTest and Google
# Benchmark, the reference programs the tests compare against, the Windows
# cross build (mingw-w64, Wine, and what scripts/win-deps builds its
# libraries with), the TIFF and Tcl pieces of the reference checks, and
# clang 19 with its sanitizer and libFuzzer runtimes for the native stage
# and the fuzz targets, and Doxygen for the reference of the C interface
# (the docs target).
y_test_packages=(
  "${y_run_packages[@]}"
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3 python3-pil python3-numpy libopenjp2-tools libtiff-tools libtiff-dev tcl
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 libz-mingw-w64-dev
  dpkg-dev nasm make
  clang-19 libclang-rt-19-dev
  doxygen
)

# Prints the packages among its arguments that are not installed, one query
# for all of them, so that a run after the first stays quick.
y_missing_packages() {
  local installed p
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null | grep " install ok installed$" || true)
  for p in "$@"; do
    grep -q "^$p " <<<"$installed" || echo "$p"
  done
}
