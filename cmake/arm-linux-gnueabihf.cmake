# Cross build for Linux on 32-bit Arm (hard-float); tests run under qemu-arm.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(VRAK_ARM_SYSROOT /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH ${VRAK_ARM_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Programs run on Debian's own armhf run-time libraries (libc6, libstdc++6 and libssl3 of the
# armhf architecture), as on a Debian Arm machine. Under qemu-arm the cross compiler's copy of
# the C library crashes every new thread and the child of fork().
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm;-L;/)
set(VRAK_PLATFORM LINUX CACHE STRING "" FORCE)
