#!/bin/sh
# SPDX-License-Identifier: MIT
# valida.sh <validator> [args...]: runs a validator and fails unless it succeeds and reports
# nothing: no error, warning, hint or note, in desktop-file-validate's form ("file: error: ...")
# or appstreamcli's ("E: id:line: tag ...").
saida=$("$@" 2>&1)
status=$?
printf '%s\n' "$saida"
if [ "$status" -ne 0 ]; then
    echo "valida: $1 exited with status $status" >&2
    exit 1
fi
relatos=$(printf '%s\n' "$saida" |
    grep -E -e '^[EWIP]: ' -e ': (error|warning|hint|info): ' || true)
if [ -n "$relatos" ]; then
    echo "valida: $1 reported something" >&2
    exit 1
fi
exit 0
