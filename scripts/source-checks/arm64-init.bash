#!/bin/bash
# The first process of check-source's arm64 machine (arm64-vm.bash): the
# second stage of debootstrap, then the plain build of the tarball in
# /build and its tests, said on the serial console, and the machine off.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
# shellcheck source=scripts/source-checks/plain-build.bash
. /build/plain-build.bash

# The kernel's file systems, and the links to a process's descriptors that
# a system's start makes: before the second stage, which unmounts /proc and
# /dev/pts as it ends, and again after it.
mount_system() {
    mountpoint -q /proc || mount -t proc proc /proc
    mountpoint -q /sys || mount -t sysfs sysfs /sys
    mountpoint -q /dev || mount -t devtmpfs devtmpfs /dev
    mkdir -p /dev/pts
    mountpoint -q /dev/pts || mount -t devpts -o ptmxmode=0666 devpts /dev/pts
    ln -sfn /proc/self/fd /dev/fd
    ln -sfn /proc/self/fd/0 /dev/stdin
    ln -sfn /proc/self/fd/1 /dev/stdout
    ln -sfn /proc/self/fd/2 /dev/stderr
}
mount_system
started=$(date +%s)
if /debootstrap/debootstrap --second-stage >/build/second-stage.log 2>&1; then
    mount_system
    echo "luvut-vm: $(uname -srm), the root installed in $(($(date +%s) - started)) s"
    started=$(date +%s)
    # As CI runs them, with no standard input.
    source=$(echo /build/luvut-*)
    if plain_build_and_test "$source" /build </dev/null; then
        echo "luvut-vm: built and tested in $(($(date +%s) - started)) s"
        echo "luvut-vm: passed"
    fi
else
    tail -n 40 /build/second-stage.log
fi
echo o >/proc/sysrq-trigger
sleep 60
