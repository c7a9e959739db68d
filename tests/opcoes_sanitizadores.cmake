# SPDX-License-Identifier: MIT
# cmake -DOPCOES=<sanitizadores.env> [-DAMBIENTE=ON] -P opcoes_sanitizadores.cmake
# Fails when an option that the sanitizer build cannot do without is missing from OPCOES or has
# no reason written beside it, or when a line there is not VAR=value. With AMBIENTE, fails too
# when this process's own environment lacks the options as OPCOES gives them, as every test of a
# sanitizer build gets them.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED OPCOES)
    message(FATAL_ERROR "opcoes_sanitizadores.cmake needs -DOPCOES=...")
endif()

# Each as "VARIABLE option": the option must stay in that variable, with its reason.
set(exigidas
    "ASAN_OPTIONS detect_leaks=1"
    "ASAN_OPTIONS intercept_tls_get_addr=0")

file(STRINGS "${OPCOES}" linhas)
set(variaveis)
foreach(linha IN LISTS linhas)
    if(linha MATCHES "^([A-Z_]+)=(.*)$")
        list(APPEND variaveis ${CMAKE_MATCH_1})
        string(REPLACE ":" ";" opcoes_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    elseif(linha MATCHES "^# ([a-z_]+=[^ :]+): (.+)$")
        string(LENGTH "${CMAKE_MATCH_2}" tamanho)
        if(tamanho GREATER 20)
            set(razao_${CMAKE_MATCH_1} TRUE)
        endif()
    elseif(NOT linha MATCHES "^(#.*)?$")
        message(FATAL_ERROR "${OPCOES}: not a comment nor VAR=value: ${linha}")
    endif()
endforeach()

foreach(exigida IN LISTS exigidas)
    separate_arguments(partes UNIX_COMMAND "${exigida}")
    list(GET partes 0 variavel)
    list(GET partes 1 opcao)
    if(NOT opcao IN_LIST opcoes_${variavel})
        message(FATAL_ERROR "${OPCOES}: ${variavel} lacks ${opcao}")
    endif()
    if(NOT razao_${opcao})
        message(FATAL_ERROR "${OPCOES}: no line \"# ${opcao}: <why>\" gives the reason for it")
    endif()
endforeach()

if(AMBIENTE)
    foreach(variavel IN LISTS variaveis)
        string(REPLACE ";" ":" esperado "${opcoes_${variavel}}")
        if(NOT "$ENV{${variavel}}" STREQUAL esperado)
            message(FATAL_ERROR "this test runs with ${variavel}=$ENV{${variavel}}, "
                                "not ${esperado} as ${OPCOES} gives it")
        endif()
    endforeach()
endif()
