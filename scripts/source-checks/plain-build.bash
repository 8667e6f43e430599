# shellcheck shell=bash
# The plain CMake build of the unpacked source SOURCE in WORK/build, with
# Debian's hardened flags, its ctest, run under the command given (if any),
# and its installation under WORK/installed. It runs here and, copied
# into its root, in the arm64 machine (arm64-init.bash).
plain_build_and_test() {
    local source=$1 work=$2
    shift 2
    (
        eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
        cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
            >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
        cmake --build "$work/build" -- -j"$(nproc)" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
        (cd "$work/build" && "$@" ctest --output-on-failure -j"$(nproc)" >"$work/ctest.log" 2>&1) ||
            { cat "$work/ctest.log"; exit 1; }
        grep -E 'tests passed|tests failed' "$work/ctest.log"
        DESTDIR=$work/installed cmake --install "$work/build" >/dev/null
    )
}
