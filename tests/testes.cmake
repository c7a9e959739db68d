# SPDX-License-Identifier: MIT
# The helpers every test directory uses (tests/, tests/e2e/, packaging/tests/); the top
# CMakeLists.txt includes this file before it adds any of them.

# mensagens_programa_de_teste(<name> <sources...>): a QtTest executable that links the program's
# code and knows where the sources of what the program builds in are (MENSAGENS_ASSETS).
function(mensagens_programa_de_teste name)
    qt_add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE mensagens_core Qt6::Test)
    target_compile_definitions(${name} PRIVATE MENSAGENS_ASSETS="${PROJECT_SOURCE_DIR}/assets")
endfunction()

# mensagens_add_test(<name> <sources...>): such an executable, run offscreen under CTest.
function(mensagens_add_test name)
    mensagens_programa_de_teste(${name} ${ARGN})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC")
endfunction()

# In a sanitizer build, every test of the calling directory gets the sanitizers' run-time
# options, which live in one file. Called anywhere in the directory, it acts at the directory's
# end, after every test and every ENVIRONMENT set for one.
function(mensagens_opcoes_sanitizadores)
    if(MENSAGENS_SANITIZE)
        cmake_language(DEFER CALL mensagens_opcoes_sanitizadores_agora)
    endif()
endfunction()

function(mensagens_opcoes_sanitizadores_agora)
    set(arquivo ${PROJECT_SOURCE_DIR}/tests/sanitizadores.env)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${arquivo})
    file(STRINGS ${arquivo} opcoes REGEX "^[A-Z_]+=")
    get_property(testes DIRECTORY PROPERTY TESTS)
    set_property(TEST ${testes} APPEND PROPERTY ENVIRONMENT ${opcoes})
endfunction()
