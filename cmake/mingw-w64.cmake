# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix thread model).
# The C and C++ runtimes are linked statically, so the modules and test programs
# import only system DLLs. Programs built here run under Wine: CTest and test
# discovery start them through tests/wine/wine-run.sh, in a Wine prefix kept in a
# temporary folder that belongs to this build tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELMOR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELMOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELMOR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PELMOR_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PELMOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Header-only libraries from Debian's host packages that the sources use (stb), seen
# through a folder of their own so that no Linux system header comes along.
set(PELMOR_MINGW_EXTRA_INCLUDE ${CMAKE_BINARY_DIR}/mingw-extra-include)
file(MAKE_DIRECTORY ${PELMOR_MINGW_EXTRA_INCLUDE})
if(NOT EXISTS ${PELMOR_MINGW_EXTRA_INCLUDE}/stb)
  file(CREATE_LINK /usr/include/stb ${PELMOR_MINGW_EXTRA_INCLUDE}/stb SYMBOLIC)
endif()
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${PELMOR_MINGW_EXTRA_INCLUDE})
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${PELMOR_MINGW_EXTRA_INCLUDE})

# Static libgcc, libstdc++ and winpthread in every executable and DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/wine-run.sh ${CMAKE_BINARY_DIR})
# Test programs list their tests when CTest starts, not during the build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
# Every test of this build runs under Wine.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY LABELS wine)
