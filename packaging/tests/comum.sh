# SPDX-License-Identifier: MIT
# Sourced by the packaging tests after they set `nome`: `falha` says what is wrong in the test's
# name and fails, and `rascunho` is a scratch folder of the test's own that goes away at its end.

falha() {
    echo "$nome: $*" >&2
    exit 1
}

rascunho=$(mktemp -d "${TMPDIR:-/tmp}/mensagens-$nome.XXXXXX")
trap 'rm -rf "$rascunho"' EXIT
