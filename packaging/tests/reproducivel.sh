#!/bin/sh
# SPDX-License-Identifier: MIT
# reproducivel.sh <source dir> <suite's package> <configured SOURCE_DATE_EPOCH> <build type> <C++ compiler>:
# copies the source tree, as it is now, into another folder with new file times, builds the
# program and its package there from scratch, and compares the package byte for byte with the
# suite's. On a difference it prints what diffoscope finds.
set -eu
nome=reproducivel
. "$(dirname "$0")/comum.sh"
outro=$rascunho
fonte=$1
deb=$2
[ -f "$deb" ] || falha "the suite's package $deb is missing"
epoca=$3
tipo=$4
compilador=$5
# Without the version control data the copy takes its time from the environment, as a release
# tarball would; tar -m gives every file the time of copying.
mkdir "$outro/mensagens"
tar -C "$fonte" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$outro/mensagens" -xmf -

# The time the suite's package took, from cpack's environment or else from the configuration. Only
# what goes into the package is built; the install step then builds nothing more.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$epoca}"
build=$outro/mensagens/build
{
    cmake -S "$outro/mensagens" -B "$build" -DCMAKE_BUILD_TYPE="$tipo" \
        -DCMAKE_CXX_COMPILER="$compilador" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON &&
        cmake --build "$build" -j"$(nproc)" --target mensagens mensagens-documentos &&
        cpack -G DEB --config "$build/CPackConfig.cmake" -B "$outro/pacote"
} >"$outro/build.log" 2>&1 || { cat "$outro/build.log"; falha "the second build failed"; }
set -- "$outro"/pacote/"$(basename "$deb")"
[ -f "$1" ] || { cat "$outro/build.log"; falha "the second build made no $(basename "$deb")"; }
segundo=$1

sha256sum "$deb" "$segundo"
if ! cmp -s "$deb" "$segundo"; then
    diffoscope --no-progress "$deb" "$segundo" || true
    falha "the package built a second time differs from the suite's"
fi
echo "reproducivel: the package built again in another folder is byte for byte the same"
