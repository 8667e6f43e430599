# `scripts/check-source arm64-vm [RELEASE]`: the tarball's plain build
# and its ctest in an arm64 machine of the release.
# shellcheck shell=bash
# Run by scripts/check-source, whose check, release, version, tarball,
# expected and scratch it takes, with need, hardened, offline and
# archive_sources.
# shellcheck disable=SC2154

need debootstrap debootstrap
need qemu-system-aarch64 qemu-system-arm
need cpio cpio
[ "$(id -u)" -eq 0 ] || fail "the arm64 machine's root is made by debootstrap, which needs root"
archive_sources "$release"
start=$(date +%s)
root=$scratch/root
# The first stage of an arm64 root of the release, unpacked here, with
# what the plain build needs: its Build-Depends, and the kernel that
# boots it. The second stage, which runs the packages' own scripts, runs
# in the machine, so nothing here runs arm64 code.
debootstrap --foreign --arch=arm64 --variant=buildd \
    --include=cmake,libgtest-dev,strace,man-db,linux-image-arm64 \
    "$release" "$root" "$(debian_archive archive)" >"$scratch/debootstrap.log" 2>&1 ||
    { tail -n 40 "$scratch/debootstrap.log"; fail "no arm64 root of $release could be made"; }
# The kernel boots the machine from outside, so it is not installed in
# it, and the machine's root is all in memory, so it needs no modules.
for deb in "$root"/var/cache/apt/archives/linux-image-*-arm64_*.deb; do
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$scratch" --wildcards './boot/vmlinuz-*'
    rm "$deb"
done
sed -i -E 's/ ?linux-image-[^ ]+//g' "$root/debootstrap/base"
# Where it cannot mount this machine's /proc in the root, the first stage
# links to it; the machine mounts its own.
[ ! -L "$root/proc" ] || { rm "$root/proc" && mkdir "$root/proc"; }
mkdir "$root/build"
tar -xzf "$tarball" -C "$root/build"
# The machine's first process (arm64-init.bash), with the plain build it
# runs.
cp scripts/source-checks/arm64-init.bash "$root/init"
cp scripts/source-checks/plain-build.bash "$root/build/"
(cd "$root" && find . -print0 | cpio --null --create --format=newc --quiet) >"$scratch/root.cpio"
rm -rf "$root"
# An ARMv8.0 processor, the oldest that Debian's arm64 runs on, and a
# machine with no disk or network: its root is the initial RAM file
# system, and all it says comes on its serial console.
cpus=$(nproc)
[ "$cpus" -le 4 ] || cpus=4
timeout 7200 qemu-system-aarch64 -machine virt -cpu cortex-a53 -smp "$cpus" -m 6144 \
    -nographic -monitor none -serial "file:$scratch/console.log" -nic none -no-reboot \
    -kernel "$scratch"/boot/vmlinuz-* -initrd "$scratch/root.cpio" \
    -append "console=ttyAMA0 rdinit=/init panic=1 quiet" </dev/null ||
    fail "the arm64 machine did not end by itself"
said=$(tr -d '\r' <"$scratch/console.log" | grep -vE '^\[ *[0-9]+\.[0-9]+\] ' | grep -v '^$')
if ! grep -q '^luvut-vm: passed' <<<"$said"; then
    echo "$said"
    fail "the plain build's tests did not pass in the arm64 machine"
fi
grep -E '^luvut-vm: |tests passed|tests failed' <<<"$said"
echo "the tarball's build and tests in an arm64 machine of $release: $(($(date +%s) - start)) s"
