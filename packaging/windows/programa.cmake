# SPDX-License-Identifier: MIT
# What the Windows build does differently, in one place. Included from the top CMakeLists.txt
# before any target exists.
#
# Every program file is self-contained: Qt is static, and the C++ runtime, libgcc and winpthread
# are linked in too, so nothing has to lie beside the .exe. The linker strips the file and writes
# no time stamp into it, so that two builds of one commit give the same bytes; a later strip, as
# CPack's, would stamp the time of its own run.
add_link_options(-static -static-libgcc -static-libstdc++ LINKER:--no-insert-timestamp
                 "$<$<CONFIG:Release,MinSizeRel>:-s>")

# giflib is not part of MinGW: scripts/windows-qt builds it from Debian's source and passes
# GIF_INCLUDE_DIR and GIF_LIBRARY.
