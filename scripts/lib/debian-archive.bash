# shellcheck shell=bash
# Debian's archive as this machine's apt reaches it (its mirror, its proxy),
# for the scripts that take a release's packages or its source packages from
# it by name: no archive's address is written in the tree, each comes from
# apt's own configuration. Sourced by those scripts.

# The machine's own Debian suites, "ADDRESS SUITE" a line (bookworm,
# bookworm-updates and bookworm-security on Debian 12). apt knows which of
# its sources are Debian's once it has read their lists (apt-get update).
debian_suites() {
    # shellcheck disable=SC2016 # apt fills in the $(...), not the shell.
    apt-get indextargets --format '$(ORIGIN) $(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
        awk '$1 == "Debian" { print $2, $3 }' | sort -u
}

# The address of the machine's Debian archive (KIND archive) or of its
# security archive (KIND security), or nothing.
debian_archive() {
    debian_suites | awk -v kind="$1" '($2 ~ /-security$/) == (kind == "security") { print $1; exit }'
}

# The sources.list lines of TYPE (deb or deb-src) for RELEASE from the
# machine's archives: the release, and for a stable release its updates and
# its security archive, as a machine of that release has them (sid has
# neither).
debian_sources() {
    local type=$1 release=$2 archive security
    archive=$(debian_archive archive)
    [ -n "$archive" ] || return 1
    echo "$type $archive $release main"
    case $release in
    sid | unstable | experimental) return 0 ;;
    esac
    echo "$type $archive $release-updates main"
    security=$(debian_archive security)
    [ -z "$security" ] || echo "$type $security $release-security main"
}

# COMMAND (apt-get or apt-cache) with the sources of FOLDER/sources.list
# alone, and their lists and cache in FOLDER, so that nothing of the
# system's apt changes and no root is needed: apt-get update there, then
# apt-get source or apt-cache showsrc. It downloads as the user who runs it,
# into a folder that user owns.
apt_of_folder() {
    local folder=$1 command=$2
    shift 2
    mkdir -p "$folder/lists/partial" "$folder/cache/archives/partial"
    "$command" -q -o "Dir::Etc::SourceList=$folder/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o "Dir::State::Lists=$folder/lists" -o "Dir::Cache=$folder/cache" \
        -o APT::Sandbox::User="$(id -un)" "$@"
}
