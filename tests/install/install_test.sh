#!/usr/bin/env bash
# How luvut installs: `install_test.sh layout BUILD_DIR` checks what
# `cmake --install` puts under a prefix, where the program must order
# "3 1 2" and man must find the manual in English and in Finnish, and
# `install_test.sh manual PAGE` renders a manual page. (The Debian packages
# are checked with the other release artifacts.) Where man is not installed
# the test says so and is skipped, or fails where every host's tests are
# required (scripts/lib/required.bash).
set -euo pipefail
# shellcheck source=scripts/lib/common.bash
. "$(dirname "$0")/../../scripts/lib/common.bash"
# shellcheck source=scripts/lib/required.bash
. "$(dirname "$0")/../../scripts/lib/required.bash"

mode=$1
target=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The test cannot run here: "skipped: WHY", which CTest takes for a skip.
skip() {
    ! all_hosts_required || fail "$*, and LUVUT_REQUIRE_ALL_HOSTS is set"
    echo "skipped: $*"
    exit 0
}

need_man() {
    command -v man >/dev/null || skip "man is not installed (Debian's man-db)"
}

# Every relative link and picture of the installed documents (Markdown's
# "](target)") names a file that is installed beside them.
expect_links_resolve() {
    local document target
    for document in "$1"/*.md; do
        while read -r target; do
            case $target in
            *://* | mailto:* | '#'*) continue ;;
            esac
            [ -e "$(dirname "$document")/${target%%#*}" ] || fail "${document##*/} links $target, which is not installed"
        done < <(grep -o '](\([^)]*\))' "$document" | sed 's/^](\(.*\))$/\1/')
    done
}

expect_file() {
    [ -f "$1" ] || fail "$1 is missing"
}

# `expect_manual HEADING LINE OPTIONS...`: under HEADING, the page that
# `man OPTIONS luvut` finds in the prefix shows LINE first. (In UTF-8, which
# every Debian system has as C.UTF-8, so that ä stays ä.)
expect_manual() {
    local heading=$1 expected=$2 got
    shift 2
    got=$(MANPATH="$scratch/share/man" MANWIDTH=80 LC_ALL=C.UTF-8 man "$@" luvut 2>&1 | sed -n "/^$heading\$/{n;s/^ *//;p;q}")
    [ "$got" = "$expected" ] || fail "man $* luvut shows under $heading: $got"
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
    expect_file "$scratch/share/man/fi/man1/luvut.1"
    expect_file "$scratch/share/doc/luvut/README.md"
    expect_file "$scratch/share/doc/luvut/LICENSE"
    expect_links_resolve "$scratch/share/doc/luvut"
    expect_orders "$scratch/bin/luvut"
    need_man
    expect_manual NAME "luvut - put three whole numbers into ascending order"
    expect_manual NIMI "luvut - järjestää kolme kokonaislukua suuruusjärjestykseen" -L "fi"
    ;;
manual)
    need_man
    warnings=$(MANWIDTH=80 man --warnings -l "$target" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"
