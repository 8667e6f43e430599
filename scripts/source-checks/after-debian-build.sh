#!/bin/sh
# What a clean root does with the Debian package that it built, for
# check-source's debian check (debian.bash): installs it, runs its
# autopkgtest's tests as autopkgtest does (from the source tree, with the
# package installed), and lints the source and the package with the
# release's lintian, noting in lintian-failed which it finds tags on that
# it is held to (not those of /build/not-held-to, a pattern).
#
#   sh -e /build/after-debian-build.sh VERSION DEB
set -e
version=$1 deb=$2
cd /build
not_held_to=$(cat not-held-to)
dpkg -i "$deb" >/dev/null
(cd "luvut-$version" && debian/tests/orders) >autopkgtest.log 2>&1 || { cat autopkgtest.log; exit 1; }
apt-get install --yes --quiet=2 --no-install-recommends lintian >/dev/null
lintian --version >lintian.log
for file in "luvut_$version-1.dsc" "$deb"; do
    echo "lintian --pedantic on $file:" >>lintian.log
    lintian --pedantic --fail-on none --display-info "$file" >lintian.out 2>&1
    cat lintian.out >>lintian.log
    ! grep -E '^[EWIPX]: ' lintian.out | grep -vE "$not_held_to" | grep -q . || echo "$file" >>lintian-failed
done
