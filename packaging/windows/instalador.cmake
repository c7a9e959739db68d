# SPDX-License-Identifier: MIT
# Installing on Windows: mensagens.exe in its own folder under Program Files, a Start-menu entry
# with the program's icon, an entry in Apps & features with the version and an uninstaller, made
# by CPack's NSIS generator; and a portable zip that holds the program file alone.
#
#   cpack -G NSIS   ->  mensagens-1.0.0.0-win64.exe
#   cpack -G ZIP    ->  mensagens-1.0.0.0-win64.zip
#
# Qt is linked in statically, so the installer also carries the licence notices of Qt and of the
# libraries bundled with it and with the program (MENSAGENS_LICENCAS_WINDOWS, the folders that
# scripts/windows-qt gathers them into from the sources it built).

install(TARGETS mensagens RUNTIME DESTINATION . COMPONENT programa)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licencas RENAME mensagens.txt
        COMPONENT avisos)
foreach(pasta IN LISTS MENSAGENS_LICENCAS_WINDOWS)
    install(DIRECTORY ${pasta}/ DESTINATION licencas COMPONENT avisos)
endforeach()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME mensagens)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Os autores de mensagens")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mensagens do livro Trevania")
set(CPACK_PACKAGE_FILE_NAME mensagens-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Mensagens)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Mensagens)
set(CPACK_PACKAGE_EXECUTABLES mensagens Mensagens)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The linker has stripped the program file already (programa.cmake).
set(CPACK_STRIP_FILES OFF)

# Per machine, in the 64-bit Program Files. CPack's installer is 32-bit unless told otherwise,
# and a 64-bit Wine without its 32-bit half refuses to run one; CPack splits the compressor
# setting at blanks only, so the target rides on its own line.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma\n  Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME Mensagens)
set(CPACK_NSIS_DISPLAY_NAME Mensagens)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME mensagens.exe)
set(CPACK_NSIS_MUI_ICON ${MENSAGENS_ICO})
set(CPACK_NSIS_MUI_UNIICON ${MENSAGENS_ICO})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)

# The zip is the program alone; the installer takes the notices too.
set(CPACK_COMPONENTS_ALL programa avisos)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENT_PROGRAMA_REQUIRED ON)
set(CPACK_COMPONENT_AVISOS_REQUIRED ON)

include(CPack)
