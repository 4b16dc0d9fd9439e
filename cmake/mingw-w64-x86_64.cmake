# Cross build for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix).
#
#   cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DVMU_BUILD_GUI=OFF -DVMU_BUILD_BENCHMARKS=OFF
#
# The posix thread model is taken because GoogleTest and std::thread need it. Everything is
# linked statically (libgcc, libstdc++, winpthread), so the programs run under wine or on
# Windows without any DLL of the tool chain beside them. When wine is installed, ctest runs
# the test programs through it.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VMU_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VMU_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VMU_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VMU_MINGW_TRIPLE}-windres)

# Headers, libraries and packages come from the Windows sysroot only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VMU_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(VMU_WINE NAMES wine wine64 wine-stable)
if(VMU_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VMU_WINE})
endif()
