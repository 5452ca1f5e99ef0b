# Cross-compiling for big-endian 64-bit Linux (IBM Z, s390x) with Debian's g++-s390x-linux-gnu.
# The C library is the cross compiler's own (/usr/s390x-linux-gnu); the other libraries are
# Debian's s390x packages unpacked into a folder of their own by scripts/build-big-endian.sh
# (SABLEWIND_BIG_ENDIAN_LIBS), since apt cannot install them beside the host's. Programs the
# build runs (test discovery) run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(TRIPLE s390x-linux-gnu)
set(CMAKE_C_COMPILER ${TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TRIPLE})

if(NOT SABLEWIND_BIG_ENDIAN_LIBS)
  set(SABLEWIND_BIG_ENDIAN_LIBS $ENV{HOME}/.cache/sablewind/big-endian-libs/root)
endif()
# try_compile projects read this file again and need the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SABLEWIND_BIG_ENDIAN_LIBS)
set(libs ${SABLEWIND_BIG_ENDIAN_LIBS})
set(libdirs ${libs}/usr/lib/${TRIPLE} ${libs}/lib/${TRIPLE} ${libs}/usr/lib/${TRIPLE}/pulseaudio)
string(REPLACE ";" ":" libpath "${libdirs}")

# Debian's multiarch headers (SDL2's configuration, for one) sit in include/s390x-linux-gnu,
# which the cross compiler does not search by itself.
set(CMAKE_C_FLAGS_INIT "-isystem ${libs}/usr/include/${TRIPLE} -isystem ${libs}/usr/include")
set(CMAKE_CXX_FLAGS_INIT "-isystem ${libs}/usr/include/${TRIPLE} -isystem ${libs}/usr/include")
# The libraries the unpacked ones need in turn are found there too, at link and at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${libs}/usr/lib/${TRIPLE} -Wl,-rpath-link,${libpath}")

find_program(QEMU_S390X qemu-s390x REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_S390X} -L /usr/${TRIPLE} -E LD_LIBRARY_PATH=${libpath})

# Only the s390x libraries: the host's x86-64 ones are never found.
set(CMAKE_FIND_ROOT_PATH ${libs} /usr/${TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} ${libs})
set(ENV{PKG_CONFIG_LIBDIR} ${libs}/usr/lib/${TRIPLE}/pkgconfig:${libs}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
