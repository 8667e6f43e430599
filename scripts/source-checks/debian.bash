# `scripts/check-source debian [RELEASE]`: the Debian source package,
# built in a clean root of the release.
# shellcheck shell=bash
# Run by scripts/check-source, whose check, release, version, tarball,
# expected and scratch it takes, with need, hardened, offline and
# archive_sources.
# shellcheck disable=SC2154
# Text in single quotes is handed on to be expanded where it runs: by
# mmdebstrap's hooks, in the root.
# shellcheck disable=SC2016

need mmdebstrap mmdebstrap
need hardening-check devscripts
start=$(date +%s)
deb=luvut_$version-1_$(dpkg --print-architecture).deb
build=$scratch/build
mkdir -p "$build"
cp "$tarball" "$build/luvut_$version.orig.tar.gz"
tar -xzf "$tarball" -C "$build"
cp -r packaging/debian-source "$build/luvut-$version/debian"
# The package is aimed at Debian's unstable, and its lintian is held to
# every tag. An older release's lintian asks the opposite of three of
# them, which it is not held to: a Priority field (which unstable's
# finds redundant), a policy no newer than it knows (unstable's is), and
# no override of a tag that it does not raise (debhelper's compatibility
# level 14, which only unstable's debhelper has as stable).
not_held_to='^$'
[ "$release" = sid ] ||
    not_held_to=' recommended-field .*Priority| newer-standards-version | unused-override package-uses-old-debhelper-compat-version '
# What the root does with the package it built (after-debian-build.sh),
# with the tags that its lintian is not held to.
cp scripts/source-checks/after-debian-build.sh "$build/"
printf '%s\n' "$not_held_to" >"$build/not-held-to"
# A clean root of the release from Debian's archive, with what a build
# needs and nothing else: the build's own dependencies are installed
# from its debian/control, then it builds with no network. The package
# it made is installed there and its autopkgtest run, and the release's
# own lintian looks at what it built.
hooks=(--customize-hook="copy-in $build /"
    --customize-hook='chroot "$1" apt-get build-dep --yes --quiet=2 /build/luvut-'"$version"' >/dev/null'
    --customize-hook='mount -t devpts -o newinstance,ptmxmode=0666 devpts "$1/dev/pts"'
    --customize-hook='unshare --net chroot "$1" sh -c "cd /build/luvut-'"$version"' && dpkg-buildpackage -us -uc" >"$1/build/dpkg-buildpackage.log" 2>&1 || { tail -n 60 "$1/build/dpkg-buildpackage.log"; exit 1; }'
    --customize-hook='umount "$1/dev/pts"'
    --customize-hook='chroot "$1" sh -e /build/after-debian-build.sh '"$version $deb"
    --customize-hook="copy-out /build $scratch/out")
# sid's Release may be past the date it says it is valid until, which
# apt then refuses; such a root is made all the same, and that is said.
archive_sources "$release"
if ! mmdebstrap --variant=buildd --include=ca-certificates "${hooks[@]}" \
    "$release" /dev/null "${sources[@]}" 2>"$scratch/mmdebstrap.log"; then
    grep -q 'is no longer valid\|is expired' "$scratch/mmdebstrap.log" ||
        { tail -n 40 "$scratch/mmdebstrap.log" >&2; fail "no $release root could be made"; }
    echo "check-source debian: $release's archive is past its Valid-Until date; taken as valid all the same"
    rm -rf "$scratch/out"
    mmdebstrap --quiet --variant=buildd --include=ca-certificates \
        --aptopt='Acquire::Check-Valid-Until "false"' "${hooks[@]}" "$release" /dev/null "${sources[@]}" ||
        fail "no $release root could be made"
fi
out=$scratch/out/build
grep -E 'tests passed|tests failed' "$out/dpkg-buildpackage.log"
echo "the autopkgtest in $release: passed"
grep -v 'running with root privileges' "$out/lintian.log"
[ ! -e "$out/lintian-failed" ] || fail "$release's lintian reports tags on $(tr '\n' ' ' <"$out/lintian-failed")"
dpkg-deb -x "$out/$deb" "$scratch/unpacked"
hardened "$scratch/unpacked/usr/bin/luvut"
echo "the Debian source package in a clean $release root: $(($(date +%s) - start)) s"
