# Cross-compiling for 64-bit ARM Linux (aarch64) with Debian's g++-aarch64-linux-gnu. The
# libraries come from Debian's arm64 packages installed beside the host's (multiarch), so
# headers are shared and libraries and pkg-config files are the arm64 ones. Programs the build
# runs (test discovery, generators) run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TRIPLE})

find_program(QEMU_AARCH64 qemu-aarch64 REQUIRED)
# The C library at run time is the arm64 package's (under /), the one the arm64 libraries were
# built against: the cross toolchain's older copy under /usr/${TRIPLE}, mixed with them, hangs
# in thread creation.
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64} -L /)

# Only the arm64 libraries: the host's x86-64 ones under /usr/lib/x86_64-linux-gnu are never
# found, the shared headers under /usr/include are.
set(CMAKE_FIND_ROOT_PATH /usr/${TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)

set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
