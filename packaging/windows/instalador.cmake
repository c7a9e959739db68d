# SPDX-License-Identifier: MIT
# Installing on Windows: mensagens.exe in its own folder under Program Files, a Start-menu entry
# with the program's icon, an optional desktop shortcut, and an entry in Apps & features with the
# version, the size and an uninstaller, made by CPack's NSIS generator from this folder's
# NSIS.template.in, wholly in Brazilian Portuguese; and a portable zip of the same files.
#
#   cpack -G NSIS   ->  mensagens-1.0.0.0-win64.exe
#   cpack -G ZIP    ->  mensagens-1.0.0.0-win64.zip
#
# Qt and giflib are linked in statically, so both carry, in licencas/, the licence notices of
# every part the program file holds: its own, its two fonts', Qt's and those of the libraries
# that this Qt build compiled in (MENSAGENS_LICENCAS_WINDOWS, the folders scripts/windows-qt
# gathers them into), giflib's, and those of the parts of the MinGW-w64 and GCC runtimes that
# the linker took in (avisos_runtime.py, from the link map).

install(TARGETS mensagens RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licencas RENAME mensagens.txt)
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-DancingScript.txt
              ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-LiberationSans.txt
        DESTINATION licencas/fontes)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(mapa ${CMAKE_CURRENT_BINARY_DIR}/mensagens.map)
set(avisos_runtime ${CMAKE_CURRENT_BINARY_DIR}/avisos-runtime)
target_link_options(mensagens PRIVATE LINKER:-Map=${mapa})
add_custom_command(OUTPUT ${avisos_runtime}/.feito
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/avisos_runtime.py ${mapa}
            ${avisos_runtime}
    COMMAND ${CMAKE_COMMAND} -E touch ${avisos_runtime}/.feito
    DEPENDS mensagens ${CMAKE_CURRENT_LIST_DIR}/avisos_runtime.py
    VERBATIM)
add_custom_target(avisos_runtime ALL DEPENDS ${avisos_runtime}/.feito)
install(DIRECTORY ${avisos_runtime}/ DESTINATION licencas PATTERN .feito EXCLUDE)
foreach(pasta IN LISTS MENSAGENS_LICENCAS_WINDOWS)
    install(DIRECTORY ${pasta}/ DESTINATION licencas PATTERN .completo EXCLUDE)
endforeach()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME mensagens)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${MENSAGENS_EMPRESA})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${MENSAGENS_DESCRICAO})
set(CPACK_PACKAGE_FILE_NAME mensagens-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${MENSAGENS_PRODUTO})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${MENSAGENS_PRODUTO})
# The linker has stripped the program file already (programa.cmake).
set(CPACK_STRIP_FILES OFF)

# The installer's template, and what it takes besides CPack's own settings.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_MENSAGENS_VERSAO_CURTA ${MENSAGENS_VERSAO_CURTA})
set(CPACK_MENSAGENS_COPYRIGHT ${MENSAGENS_COPYRIGHT})
set(CPACK_MENSAGENS_PYTHON ${Python3_EXECUTABLE})
set(CPACK_MENSAGENS_VERSAO_DO_DESINSTALADOR ${CMAKE_CURRENT_LIST_DIR}/versao_do_desinstalador.py)
set(CPACK_MENSAGENS_CONTORNOS_NSIS ${CMAKE_CURRENT_LIST_DIR}/contornos_nsis.nsh)

# Per machine, in the 64-bit Program Files. CPack's installer is 32-bit unless told otherwise,
# and a 64-bit Wine without its 32-bit half refuses to run one; CPack splits the compressor
# setting at blanks only, so the target rides on its own line.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma\n  Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME ${MENSAGENS_PRODUTO})
set(CPACK_NSIS_DISPLAY_NAME ${MENSAGENS_PRODUTO})
set(CPACK_NSIS_INSTALLED_ICON_NAME mensagens.exe)
set(CPACK_NSIS_UNINSTALL_NAME desinstalar)
set(CPACK_NSIS_MUI_ICON ${MENSAGENS_ICO})
set(CPACK_NSIS_MUI_UNIICON ${MENSAGENS_ICO})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The program has no page of its own on the web for Apps & features to point at; the template
# writes URLInfoAbout once this names one.
set(CPACK_NSIS_URL_INFO_ABOUT "")

include(CPack)
