# `scripts/check-source rpm`: the rpm recipe built from the tarball, and
# its source rpm rebuilt, as an rpm distribution builds them.
# shellcheck shell=bash
# Run by scripts/check-source, whose check, release, version, tarball,
# expected and scratch it takes, with need, hardened, offline and
# archive_sources.
# shellcheck disable=SC2154

need rpmbuild rpm
need rpmlint rpmlint
start=$(date +%s)
top=$scratch/rpmbuild
mkdir -p "$top/SOURCES" "$scratch/home"
cp "$tarball" "$top/SOURCES/"
# As an rpm distribution builds: its own database, and its build
# requirements, which Debian's rpm database does not have, taken as
# met. Two steps that rpm systems take are left out of Debian's rpm and
# put back: the debuginfo package, which strips the program, and the
# compression of the manual pages, whose script is bash's (read -d) but
# runs as sh, which on Debian is dash. The compiler's and the linker's
# flags are the hardening of Fedora's, which Debian's rpm has none of.
cp scripts/source-checks/rpmmacros "$scratch/home/.rpmmacros"
# (The compiler's flags of rpmrc outweigh a macros file's.)
rpmbuild_here=(env HOME="$scratch/home" rpmbuild --nodeps --define "_topdir $top"
    --define "optflags -O2 -g -pipe -Wall -Werror=format-security -Wp,-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection -fcf-protection")
"${rpmbuild_here[@]}" -ba packaging/rpm/luvut.spec >"$scratch/ba.log" 2>&1 || { tail -n 40 "$scratch/ba.log"; exit 1; }
grep -E 'tests passed|tests failed' "$scratch/ba.log"
arch=$(uname -m)
built=$top/RPMS/$arch/luvut-$version-1.$arch.rpm
[ -f "$top/SRPMS/luvut-$version-1.src.rpm" ] || fail "rpmbuild -ba made no luvut-$version-1.src.rpm"
rm -rf "$top/RPMS"
"${rpmbuild_here[@]}" --rebuild "$top/SRPMS/luvut-$version-1.src.rpm" >"$scratch/rebuild.log" 2>&1 ||
    { tail -n 40 "$scratch/rebuild.log"; exit 1; }
[ -f "$built" ] || fail "rpmbuild --rebuild made no ${built##*/}"
rpmlint_clean "$scratch/home" "$built" "$top/SRPMS/luvut-$version-1.src.rpm" || fail "rpmlint reports errors or warnings"
root=$scratch/root
rpm_in_root=(rpm --root "$root" --dbpath /var/lib/rpm)
mkdir -p "$root"
"${rpm_in_root[@]}" --initdb
"${rpm_in_root[@]}" -i --nodeps "$built"
[ "$(printf '3 1 2\n' | "$root/usr/bin/luvut")" = "$expected" ] || fail "the installed program does not order three numbers"
# The root has no package of the C library that the program needs
# (it runs with this machine's), so rpm -V checks the files alone.
"${rpm_in_root[@]}" -V --nodeps luvut || fail "rpm -V finds the installed files changed"
hardened "$root/usr/bin/luvut"
echo "rpmbuild -ba and --rebuild, and the rpm installed: $(($(date +%s) - start)) s"
