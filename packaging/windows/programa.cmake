# SPDX-License-Identifier: MIT
# What the Windows build does differently, in one place. Included from the top CMakeLists.txt
# before any target exists.
#
# Every program file is self-contained: Qt is static, and the C++ runtime, libgcc and winpthread
# are linked in too, so nothing has to lie beside the .exe. The linker writes no time stamp into
# the file, so that two builds of one commit give the same bytes.
add_link_options(-static -static-libgcc -static-libstdc++ LINKER:--no-insert-timestamp)

# giflib is not part of MinGW: scripts/windows-qt builds it from Debian's source and passes
# GIF_INCLUDE_DIR and GIF_LIBRARY.
