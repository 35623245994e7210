# Cross build for Windows x64 with Debian's mingw-w64 (posix threads model).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32-posix.cmake ...
# CORVALEN_WINDOWS_DEPS may name a prefix holding MinGW builds of libraries the
# host system does not provide (searched before the MinGW sysroot).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CORVALEN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CORVALEN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CORVALEN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CORVALEN_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${CORVALEN_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${CORVALEN_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${CORVALEN_MINGW_TRIPLE})
if(DEFINED ENV{CORVALEN_WINDOWS_DEPS})
    set(CORVALEN_WINDOWS_DEPS "$ENV{CORVALEN_WINDOWS_DEPS}")
endif()
if(CORVALEN_WINDOWS_DEPS)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${CORVALEN_WINDOWS_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime, libgcc and winpthread go into each binary, so that it needs
# only Windows' own DLLs. Flags rather than CMAKE_CXX_STANDARD_LIBRARIES, which
# would drop the default Windows libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
