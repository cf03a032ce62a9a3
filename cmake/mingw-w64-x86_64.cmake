# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads:
# std::thread and std::mutex need them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LUMORA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMORA_MINGW}-windres)
set(CMAKE_AR ${LUMORA_MINGW}-gcc-ar-posix)
set(CMAKE_RANLIB ${LUMORA_MINGW}-gcc-ranlib-posix)
set(CMAKE_ASM_COMPILER ${LUMORA_MINGW}-gcc-posix)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMORA_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${LUMORA_MINGW} ${LUMORA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime libraries linked in, so the programs need no DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The libraries scripts/windows-libraries built, found by pkg-config and CMake.
if(LUMORA_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${LUMORA_WINDOWS_PREFIX}/lib/pkgconfig:${LUMORA_WINDOWS_PREFIX}/share/pkgconfig:/usr/${LUMORA_MINGW}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
