# SPDX-License-Identifier: MIT
# GoogleTest for the cross-built tree, compiled from the sources that Debian ships.
set(TIRVAL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build the tests with")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
# GoogleTest's own code is not held to this project's warning flags.
set(tirval_saved_options "${CMAKE_CXX_FLAGS}")
get_directory_property(tirval_saved_compile_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${TIRVAL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${tirval_saved_compile_options}")
if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()
