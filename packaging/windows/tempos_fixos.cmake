# SPDX-License-Identifier: MIT
# Run by cpack between staging and packing: the staged files take SOURCE_DATE_EPOCH as their
# modification time, which NSIS and the zip store, so that the installer and the zip come out
# the same bytes from the same commit.
file(GLOB_RECURSE arquivos LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(arquivo IN LISTS arquivos)
    execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" "${arquivo}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
