// SPDX-License-Identifier: MIT
// Built with the program's compile options, for the hardening test to inspect, never run: a copy
// into a fixed buffer of a length known only at run time, which _FORTIFY_SOURCE turns into a
// checked __memcpy_chk. The program itself makes no libc call of that kind, so its own binary
// cannot show whether fortification is on.
#include <cstring>

int main(int argc, char *argv[])
{
    char destino[16];
    std::memcpy(destino, argv[0], std::strlen(argv[0]));
    return destino[argc % 16];
}
