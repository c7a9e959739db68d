# SPDX-License-Identifier: MIT
# cmake -DGERADOR=<mensagens-gerador> -DASSETS=<source assets> -DSAIDA=<scratch folder>
#       -P regeneracao.cmake
# Runs every step of the generator into SAIDA and fails, naming the file, at the first picture
# that differs from the committed one under ASSETS.
cmake_minimum_required(VERSION 3.25)

foreach(variavel GERADOR ASSETS SAIDA)
    if(NOT DEFINED ${variavel})
        message(FATAL_ERROR "regeneracao.cmake needs -D${variavel}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${SAIDA}")
file(MAKE_DIRECTORY "${SAIDA}")
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${GERADOR}" "${ASSETS}" "${SAIDA}"
    RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "mensagens-gerador failed (${resultado})")
endif()

file(GLOB_RECURSE produzidos LIST_DIRECTORIES false RELATIVE "${SAIDA}" "${SAIDA}/*")
list(SORT produzidos)
if(NOT produzidos)
    message(FATAL_ERROR "mensagens-gerador wrote nothing into ${SAIDA}")
endif()
foreach(arquivo IN LISTS produzidos)
    if(NOT EXISTS "${ASSETS}/${arquivo}")
        message(FATAL_ERROR "assets/${arquivo} is produced but not committed")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                            "${SAIDA}/${arquivo}" "${ASSETS}/${arquivo}"
        RESULT_VARIABLE diferente)
    if(NOT diferente EQUAL 0)
        message(FATAL_ERROR "assets/${arquivo} differs from what the generator draws now")
    endif()
endforeach()

# A committed page picture that nothing draws any more is stale.
file(GLOB paginas RELATIVE "${ASSETS}" "${ASSETS}/pages/dia*.gif")
foreach(arquivo IN LISTS paginas)
    if(NOT arquivo IN_LIST produzidos)
        message(FATAL_ERROR "assets/${arquivo} is committed but no longer produced")
    endif()
endforeach()
list(LENGTH produzidos quantos)
message(STATUS "${quantos} files match the committed ones")
