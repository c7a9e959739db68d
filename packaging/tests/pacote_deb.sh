#!/bin/sh
# SPDX-License-Identifier: MIT
# pacote_deb.sh <build dir> <version> <keep dir>: builds the Debian package with CPack into a
# scratch directory of its own (so it shares no staging area with anything else), checks its
# control fields and contents, and fails if lintian reports any error. A copy of the package stays
# in <keep dir> for the reproducibility test.
set -eu
build=$1
versao=$2
guarda=$3

nome=pacote_deb
. "$(dirname "$0")/comum.sh"
saida=$rascunho
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$saida" >"$saida/cpack.log" 2>&1 ||
    { cat "$saida/cpack.log"; falha "cpack failed"; }
set -- "$saida"/mensagens_"$versao"_*.deb
[ -f "$1" ] || { cat "$saida/cpack.log"; falha "cpack made no mensagens_${versao}_*.deb"; }
deb=$1
rm -rf "$guarda"
mkdir -p "$guarda"
cp "$deb" "$guarda/"

campo() { dpkg-deb -f "$deb" "$1"; }
[ "$(campo Package)" = mensagens ] || falha "Package is $(campo Package)"
[ "$(campo Version)" = "$versao" ] || falha "Version is $(campo Version), not $versao"
[ "$(campo Section)" = utils ] || falha "Section is $(campo Section)"
campo Maintainer | grep -Eq '^[^<]+ <[^>]+@[^>]+>$' || falha "Maintainer has no name and address"
campo Depends | grep -q 'libqt6widgets6 (>= ' || falha "Depends, from dpkg-shlibdeps, has no Qt"
# Qt's X11 platform, which the program takes on Wayland desktops too, comes with libqt6gui6.
campo Depends | grep -q 'libqt6gui6 (>= ' || falha "Depends has no libqt6gui6, Qt's X11 platform"
[ "$(campo Suggests)" = qt6-wayland ] || falha "Suggests is $(campo Suggests), not qt6-wayland"
[ "$(campo Description | wc -l)" -gt 3 ] || falha "the package has no long description"

dpkg-deb -x "$deb" "$saida/conteudo"
programa=$saida/conteudo/usr/bin/mensagens
[ -x "$programa" ] || falha "the package has no usr/bin/mensagens"
if readelf -SW "$programa" | grep -Eq ' \.(debug_[a-z]+|symtab) '; then
    falha "usr/bin/mensagens is not stripped"
fi
for f in copyright changelog.gz; do
    [ -f "$saida/conteudo/usr/share/doc/mensagens/$f" ] || falha "no usr/share/doc/mensagens/$f"
done

# lintian exits 1 when it found errors, and more when it could not check at all.
status=0
relatorio=$(lintian --info "$deb" 2>&1) || status=$?
printf '%s\n' "$relatorio"
[ "$status" -le 1 ] || falha "lintian could not check the package (status $status)"
if [ "$status" -ne 0 ] || printf '%s\n' "$relatorio" | grep -q '^E: '; then
    falha "lintian reports errors"
fi
echo "pacote_deb: $(basename "$deb") built; lintian reports no error"
