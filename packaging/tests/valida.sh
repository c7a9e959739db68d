#!/bin/sh
# SPDX-License-Identifier: MIT
# valida.sh <validator> [args...]: runs a validator and fails unless it succeeds and reports
# nothing: no error, warning, hint or note, in desktop-file-validate's form ("file: error: ...")
# or appstreamcli's ("E: id:line: tag ...").
#
# Two of appstreamcli's reports are accepted, the same from Debian 12's AppStream 0.16 and Debian
# 13's 1.0, which no one metainfo file can both satisfy:
# - url-homepage-missing (1.0): the program has no web page of its own to name;
# - unknown-tag developer (0.16): the metainfo names its developer in 1.0's <developer>, as 1.0
#   asks; 0.16 knows only <developer_name>, which 1.0 reports as deprecated.
aceitos='^ *[WI]: [^ ]*: (url-homepage-missing|unknown-tag developer)$'
saida=$("$@" 2>&1)
status=$?
printf '%s\n' "$saida"
relatos=$(printf '%s\n' "$saida" |
    grep -E -e '^ *[EWIP]: ' -e ': (error|warning|hint|info): ' || true)
outros=$(printf '%s\n' "$relatos" | grep -v -E -e "$aceitos" -e '^$' || true)
if [ -n "$outros" ]; then
    echo "valida: $1 reported something" >&2
    exit 1
fi
# appstreamcli fails on warnings, the accepted ones too.
if [ "$status" -ne 0 ] && ! { [ "$1" = appstreamcli ] && [ -n "$relatos" ]; }; then
    echo "valida: $1 exited with status $status" >&2
    exit 1
fi
exit 0
