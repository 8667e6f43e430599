#!/usr/bin/env bash
# scripts/check-archive-addresses, on a folder of one file a case: it must
# find a package archive's or a registry's address written in any of its
# shapes, whatever the host, and pass the addresses that are no archive's
# and the lines that take an archive's address from apt.
#
#   archive_addresses_test.sh CHECK
set -euo pipefail

check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expected|line|why. The lines write an address's "//" as "@@", so that the
# check does not find them in this file itself.
while IFS='|' read -r expected line why; do
    line=${line//@@/\/\/}
    rm -rf "$scratch/tree"
    mkdir "$scratch/tree"
    printf '%s\n' "# a file of the tree" "$line" >"$scratch/tree/file"
    status=0
    "$check" "$scratch/tree" >"$scratch/out" 2>&1 || status=$?
    case $expected:$status in
    found:1 | clean:0) ;;
    *)
        echo "FAIL: expected $expected, status $status, for: $line ($why)"
        cat "$scratch/out"
        failures=$((failures + 1))
        ;;
    esac
done <<'CASES'
found|see http:@@ftp.example.org/debian/pool/main/d/dosbox/dosbox_0.74-3-5.dsc|a path into an archive's pool
found|curl -O https:@@mirror.example.net/archive/pool/main/m/musl/|a pool under any root
found|gpgv InRelease from http:@@mirror.example.net/debian/dists/trixie/|a path into an archive's dists
found|debootstrap trixie root http:@@mirror.example.net/debian|a mirror's root, at the end of a line
found|mmdebstrap sid /dev/null "http:@@mirror.example.net/debian-security/"|a security mirror's root, quoted
found|deb http:@@mirror.example.net/ bookworm main|a line of apt's sources
found|  deb-src [signed-by=/usr/share/keyrings/k.gpg] https:@@mirror.example.net/ trixie main|a deb-src line with options
found|URIs: http:@@mirror.example.net/|a deb822 sources stanza
found|      "resolved": "https:@@registry.example.net/puppeteer-core/-/puppeteer-core-24.43.1.tgz",|a lock file's registry tarball
found|npm install https:@@registry.example.net/emulators/-/emulators-8.4.2.tgz|a registry's tarball path
clean|Format: https:@@www.debian.org/doc/packaging-manuals/copyright-format/1.0/|a document, no archive
clean|    echo "deb-src $archive $release main" >"$folder/sources.list"|an address that apt gives
clean|the pool of workers: https:@@example.org/docs/pool-size|no archive's pool
clean|Debian's archive, by name: apt-get source --download-only dosbox=0.74-3-5|no address at all
CASES

# The check itself writes every shape, and is no address.
mkdir "$scratch/itself"
cp "$check" "$scratch/itself/"
status=0
"$check" "$scratch/itself" >"$scratch/out" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the check finds itself"
    cat "$scratch/out"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "the check finds every archive's address, and passes the rest"
