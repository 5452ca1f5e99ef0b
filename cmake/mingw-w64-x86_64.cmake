# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain (the POSIX-threads
# variant, for std::thread and std::mutex).
#
# Libraries for the target are looked up only under the mingw sysroot and under
# SABLEWIND_WINDOWS_DEPS (where scripts/build-windows.sh installs libpng, libogg, libvorbis and
# KissFFT built from Debian's sources); host programs still come from the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_PREFIX x86_64-w64-mingw32)
find_program(MINGW_CXX NAMES ${MINGW_PREFIX}-g++-posix ${MINGW_PREFIX}-g++ REQUIRED)
find_program(MINGW_CC NAMES ${MINGW_PREFIX}-gcc-posix ${MINGW_PREFIX}-gcc REQUIRED)
set(CMAKE_C_COMPILER ${MINGW_CC})
set(CMAKE_CXX_COMPILER ${MINGW_CXX})
set(CMAKE_RC_COMPILER ${MINGW_PREFIX}-windres)

if(NOT SABLEWIND_WINDOWS_DEPS AND DEFINED ENV{SABLEWIND_WINDOWS_DEPS})
  set(SABLEWIND_WINDOWS_DEPS $ENV{SABLEWIND_WINDOWS_DEPS})
endif()
set(SABLEWIND_WINDOWS_DEPS "${SABLEWIND_WINDOWS_DEPS}" CACHE PATH "Prefix of the libraries built for Windows")
# try_compile projects see the toolchain file again; hand them the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SABLEWIND_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX} ${SABLEWIND_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the target's .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${SABLEWIND_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# zlib from libz-mingw-w64-dev comes as a DLL and a static library: take the static one.
if(EXISTS /usr/${MINGW_PREFIX}/lib/libz.a)
  set(ZLIB_LIBRARY /usr/${MINGW_PREFIX}/lib/libz.a CACHE FILEPATH "zlib, static")
endif()

# No DLLs of the compiler beside the program: libgcc, libstdc++ and winpthread are linked in.
# No time stamp in the program's header: two builds of one commit give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
