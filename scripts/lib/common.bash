# shellcheck shell=bash
# What the project's shell scripts share.

# Ends the script, saying what went wrong after the script's name.
fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# luvut's version, as the project's own line in CMakeLists.txt gives it.
luvut_version() {
    sed -n 's/^project(luvut$//; s/^ *VERSION \([0-9.]*\)$/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt"
}

# The time that every file of a release carries: SOURCE_DATE_EPOCH where it
# is set, else the last commit's, else (outside a clone, as where the
# engine's source tar is built again) the epoch's start.
release_time() {
    echo "${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}"
}

# `tar_reproducibly FOLDER NAME...` writes to standard output a tar of the
# NAMEs of FOLDER that is the same bytes wherever and whenever it is made:
# its members in sorted order, owned by no one, at the release's time.
tar_reproducibly() {
    local folder=$1
    shift
    tar -C "$folder" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$(release_time)" --format=gnu \
        -cf - "$@"
}

# `rpmlint_clean HOME RPM...`: rpmlint on the rpms, with the reasons of
# packaging/rpm/rpmlint.toml, in a home of its own (it opens rpm's
# database, which Debian's rpm keeps in the home that every run shares),
# saying what it found; false where it reports an error or a warning.
rpmlint_clean() {
    local home=$1 report
    shift
    mkdir -p "$home"
    report=$(HOME=$home rpmlint --config packaging/rpm/rpmlint.toml "$@" 2>&1) || true
    grep -E ': [EW]: |packages and' <<<"$report" || true
    grep -q ' 0 errors, 0 warnings' <<<"$report"
}
