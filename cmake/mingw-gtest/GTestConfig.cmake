# GoogleTest for the Windows cross build: Debian ships its sources in
# /usr/src/googletest, built here with the cross compiler as part of the tree.
# find_package(GTest) finds this file through GTest_DIR, which `make windows` sets.
# Like the system package, it brings Threads::Threads into the caller's scope.
find_package(Threads REQUIRED)
if(NOT TARGET GTest::gtest)
  set(PELMOR_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PELMOR_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock gmock_main)
    # Third-party code: built with its own warnings, not ours as errors.
    set_property(TARGET ${lib} PROPERTY COMPILE_OPTIONS -w)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
endif()
set(GTest_FOUND TRUE)
