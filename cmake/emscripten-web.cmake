# Building for the web with Debian's Emscripten: its own toolchain file, plus the libraries
# scripts/build-web.sh builds for wasm from Debian's sources under SABLEWIND_WEB_DEPS.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT SABLEWIND_WEB_DEPS AND DEFINED ENV{SABLEWIND_WEB_DEPS})
  set(SABLEWIND_WEB_DEPS $ENV{SABLEWIND_WEB_DEPS})
endif()
set(SABLEWIND_WEB_DEPS "${SABLEWIND_WEB_DEPS}" CACHE PATH "Prefix of the libraries built for wasm")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SABLEWIND_WEB_DEPS)
list(APPEND CMAKE_FIND_ROOT_PATH ${SABLEWIND_WEB_DEPS})

# pkg-config reads only the target's .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${SABLEWIND_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

find_program(SABLEWIND_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SABLEWIND_NODE})
