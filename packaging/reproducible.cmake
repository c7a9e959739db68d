# SPDX-License-Identifier: MIT
# Builds that give the same bytes wherever and whenever they run: the compiler writes paths
# relative to the source and build trees into the debug information and the build-id it hashes,
# and the resource compiler writes no file times (see qt_add_resources in the top CMakeLists.txt).
# Included from the top CMakeLists.txt before any target exists, so every target gets it.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()
# The build tree is named as if it were build/ in the source tree, where it usually is: a path in
# it then comes out the same whichever of the two prefixes a compiler applies (GCC the last given,
# clang 14 the first in sorted order).
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=./build")
