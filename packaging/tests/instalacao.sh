#!/bin/sh
# SPDX-License-Identifier: MIT
# instalacao.sh <build dir> <application id>: installs the build into a scratch DESTDIR with
# prefix /usr, checks the installed files and metadata, and starts the installed program.
set -eu
build=$1
id=$2

nome=instalacao
. "$(dirname "$0")/comum.sh"
raiz=$rascunho
DESTDIR=$raiz cmake --install "$build" --prefix /usr >/dev/null

esperados="usr/bin/mensagens
usr/share/applications/$id.desktop
usr/share/doc/mensagens/changelog.gz
usr/share/doc/mensagens/copyright
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/man/man1/mensagens.1.gz
usr/share/metainfo/$id.metainfo.xml"
instalados=$(cd "$raiz" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$instalados" != "$esperados" ]; then
    printf 'installed:\n%s\nexpected:\n%s\n' "$instalados" "$esperados" >&2
    falha "the installed files are not the expected ones"
fi

[ "$(stat -c %a "$raiz/usr/bin/mensagens")" = 755 ] || falha "bin/mensagens is not mode 755"
for f in $(echo "$esperados" | grep -v '^usr/bin/'); do
    [ "$(stat -c %a "$raiz/$f")" = 644 ] || falha "$f is not mode 644"
done

# The menu entry starts the installed program and shows the installed icon.
entrada=$raiz/usr/share/applications/$id.desktop
grep -qx 'Exec=mensagens' "$entrada" || falha "the desktop entry does not run mensagens"
grep -qx "Icon=$id" "$entrada" || falha "the desktop entry's icon is not $id"
grep -qx 'Categories=Utility;' "$entrada" || falha "the desktop entry is not in Utility"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$raiz/usr/share/metainfo/$id.metainfo.xml" || falha "the metainfo does not launch $id.desktop"
for f in changelog.gz; do
    gzip -t "$raiz/usr/share/doc/mensagens/$f" || falha "$f is not gzip"
done
gzip -t "$raiz/usr/share/man/man1/mensagens.1.gz" || falha "the man page is not gzip"

# The metadata as a software centre sees it: metainfo, desktop entry and icons together.
sh "$(dirname "$0")/valida.sh" appstreamcli validate-tree --no-net "$raiz/usr" ||
    falha "appstreamcli validate-tree found problems in the installed tree"

# The installed program starts offscreen and keeps running until timeout ends it (status 124).
faketime=
for f in /usr/lib/*/faketime/libfaketime.so.1; do
    [ -e "$f" ] && faketime=$f
done
[ -n "$faketime" ] || falha "libfaketime is not installed"
status=0
env QT_QPA_PLATFORM=offscreen TZ=America/Sao_Paulo LD_PRELOAD="$faketime" \
    FAKETIME='@2026-12-13 10:00:00' timeout 5 "$raiz/usr/bin/mensagens" || status=$?
[ "$status" -eq 124 ] || falha "the installed program ended with status $status before 5 s"
echo "instalacao: $(echo "$esperados" | wc -l) files installed, the program ran 5 s"
