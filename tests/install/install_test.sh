#!/usr/bin/env bash
# How luvut installs: `install_test.sh layout BUILD_DIR` checks what
# `cmake --install` puts under a prefix, `install_test.sh package BUILD_DIR`
# builds the Debian package and unpacks it into a scratch root, and
# `install_test.sh manual PAGE` renders the manual page. Each installed
# program must order "3 1 2".
set -euo pipefail

mode=$1
target=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_file() {
    [ -f "$1" ] || fail "$1 is missing"
}

expect_orders() {
    local got
    got=$(printf '3 1 2\n' | "$1")
    [ "$got" = "Anna 1. luku >Anna 2. luku >Anna 3. luku >Luvut: 1 2 3" ] || fail "$1 wrote: $got"
}

case $mode in
layout)
    cmake --install "$target" --prefix "$scratch" >/dev/null
    expect_file "$scratch/bin/luvut"
    expect_file "$scratch/share/man/man1/luvut.1"
    expect_file "$scratch/share/doc/luvut/README.md"
    expect_file "$scratch/share/doc/luvut/LICENSE"
    expect_orders "$scratch/bin/luvut"
    ;;
package)
    (cd "$scratch" && cpack -G DEB --config "$target/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
    deb=$(ls "$scratch"/out/luvut_*_amd64.deb)
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$target/CMakeCache.txt")
    [ "$(basename "$deb")" = "luvut_${version}_amd64.deb" ] || fail "package named $(basename "$deb")"
    [ "$(dpkg-deb -f "$deb" Package)" = luvut ] || fail "wrong Package field"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "wrong Version field"
    [ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "wrong Section field"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer field"
    [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no Description field"
    dpkg-deb -x "$deb" "$scratch/root"
    expect_file "$scratch/root/usr/share/man/man1/luvut.1.gz"
    gzip -t "$scratch/root/usr/share/man/man1/luvut.1.gz" || fail "the manual page is not gzipped"
    expect_file "$scratch/root/usr/share/doc/luvut/LICENSE"
    expect_orders "$scratch/root/usr/bin/luvut"
    ;;
manual)
    command -v man >/dev/null || fail "man is not installed"
    warnings=$(MANWIDTH=80 man --warnings -l "$target" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"
