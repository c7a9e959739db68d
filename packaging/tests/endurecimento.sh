#!/bin/sh
# SPDX-License-Identifier: MIT
# endurecimento.sh <program> <fortify probe>: checks the hardening of a release build's binaries
# with readelf and with Debian's hardening-check.
set -eu
programa=$1
sonda=$2

nome=endurecimento
. "$(dirname "$0")/comum.sh"

for b in "$programa" "$sonda"; do
    nome=$(basename "$b")
    readelf -hW "$b" | grep -Eq '^ *Type: *DYN ' || falha "$nome is not position-independent"
    readelf -lW "$b" | grep -q 'GNU_RELRO' || falha "$nome has no GNU_RELRO segment"
    dinamica=$(readelf -dW "$b")
    echo "$dinamica" | grep -Eq '\(FLAGS\) +.*BIND_NOW' ||
        echo "$dinamica" | grep -Eq '\(FLAGS_1\) +Flags: .*\bNOW\b' ||
        falha "$nome does not bind immediately (no BIND_NOW)"
    readelf --dyn-syms -W "$b" | grep -q ' __stack_chk_fail' ||
        falha "$nome has no stack protector (__stack_chk_fail)"
done
readelf --dyn-syms -W "$sonda" | grep -Eq ' __[a-z0-9_]+_chk(@|$)' ||
    falha "$(basename "$sonda") has no fortified call (*_chk): _FORTIFY_SOURCE is off"
echo "endurecimento: PIE, RELRO, BIND_NOW, stack protector and fortified calls are in place"

# Debian's checker agrees. Its guess at fortification needs a checkable call (the probe has one,
# the program none). Control-flow integrity is not asked of the build: Debian 12's own C runtime
# objects lack it, so no binary linked here could have it. Debian 13's checker also looks for
# branch protection, which is arm64's (BTI and PAC): an x86-64 binary cannot have it.
sem=--nocfprotection
if hardening-check --help 2>&1 | grep -q -e --nobranchprotection; then
    sem="$sem --nobranchprotection"
fi
# shellcheck disable=SC2086 # $sem is a list of options
hardening-check $sem "$sonda" || falha "hardening-check failed"
# shellcheck disable=SC2086
hardening-check $sem --nofortify "$programa" || falha "hardening-check failed"
