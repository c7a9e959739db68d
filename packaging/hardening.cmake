# SPDX-License-Identifier: MIT
# The hardening Debian builds its own packages with: position-independent executables, full
# RELRO with immediate binding, stack protector and fortified libc calls. Included from the top
# CMakeLists.txt before any target exists, so every target gets it.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    return()
endif()
# A sanitizer build is for finding bugs and never shipped. It goes without all this, whose
# fortified copies would hide accesses from AddressSanitizer.
if(MENSAGENS_SANITIZE)
    return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

# _FORTIFY_SOURCE only works with optimisation; a Debug build keeps none of it but PIE.
set(mensagens_release "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options(
    "$<${mensagens_release}:-fstack-protector-strong>"
    # A toolchain may define its own level already; ours replaces it without a warning.
    "$<${mensagens_release}:-U_FORTIFY_SOURCE>"
    "$<${mensagens_release}:-D_FORTIFY_SOURCE=2>")
add_link_options("$<${mensagens_release}:LINKER:-z,relro,-z,now>")
unset(mensagens_release)
