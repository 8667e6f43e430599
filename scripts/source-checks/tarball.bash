# `scripts/check-source tarball`: the plain CMake build of the unpacked
# tarball, as a distribution builds it.
# shellcheck shell=bash
# Run by scripts/check-source, whose check, release, version, tarball,
# expected and scratch it takes, with need, hardened, offline and
# archive_sources.
# shellcheck disable=SC2154

need hardening-check devscripts
need dpkg-buildflags dpkg-dev
start=$(date +%s)
tar -xzf "$tarball" -C "$scratch"
source=$scratch/luvut-$version
[ ! -e "$source/.git" ] || fail "the tarball holds a .git"
plain_build_and_test "$source" "$scratch" offline
program=$scratch/installed/usr/bin/luvut
[ "$(printf '3 1 2\n' | "$program")" = "$expected" ] || fail "the installed program does not order three numbers"
file --brief "$program"
hardened "$program"
echo "the tarball's build, tests and installation: $(($(date +%s) - start)) s"
