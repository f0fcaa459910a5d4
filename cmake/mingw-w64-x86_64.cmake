# Cross-builds 64-bit Windows binaries on Debian with MinGW-w64 (posix thread
# model, which std::thread and std::mutex need).
#
# CALDRIM_WINDOWS_DEPS may name a prefix holding static Windows builds of
# libraries that Debian does not package for MinGW (see scripts/windows-deps.sh);
# it is searched like the MinGW sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CALDRIM_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${CALDRIM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CALDRIM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CALDRIM_MINGW_TRIPLE}-windres)
set(CMAKE_AR /usr/bin/${CALDRIM_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${CALDRIM_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come only from the Windows sysroot; programs run on the
# build machine; package configs may come from either, so that Debian's JUCE
# package (and its native juceaide) is still found.
set(CMAKE_FIND_ROOT_PATH /usr/${CALDRIM_MINGW_TRIPLE})
if(CALDRIM_WINDOWS_DEPS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${CALDRIM_WINDOWS_DEPS})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALDRIM_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Debian keeps JUCE's package config in the build machine's multiarch folder,
# which a Windows target does not search by itself.
list(APPEND CMAKE_PREFIX_PATH /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)

# The C and C++ runtimes go into every binary, so a module or program needs
# nothing but the DLLs that come with Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
