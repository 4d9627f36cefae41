# Cross-compiles the Windows programs (64-bit) with mingw-w64 on Debian:
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.toolchain.cmake
# The posix-threads compilers are needed: GoogleTest uses std::mutex, which the win32-threads
# runtime lacks. Everything is linked statically, so the .exe files need only system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRASK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRASK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRASK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${BRASK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BRASK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(ZLIB_USE_STATIC_LIBS ON)  # libz.a, not the import library of a zlib1.dll

# ctest and gtest run the test programs through Wine.
find_program(BRASK_WINE wine)
if(BRASK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BRASK_WINE})
endif()
