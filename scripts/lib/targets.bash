# shellcheck shell=bash
# The processors of the static Linux program, as cmake/targets.txt names
# them: `linux_targets COLUMN...` writes the named columns of each of its
# rows, in the table's order, a blank between two (every column but machine
# is one word, and machine is not for the shell).
linux_targets() {
    awk -F'|' -v asked="$*" '
        BEGIN {
            split("debian processor compiler musl tarball rpm machine qemu cpu also", names, " ")
            for (i in names) column[names[i]] = i
            count = split(asked, wanted, " ")
            for (i = 1; i <= count; i++) {
                if (!(wanted[i] in column)) {
                    print "linux_targets: cmake/targets.txt has no column " wanted[i] > "/dev/stderr"
                    exit 1
                }
            }
        }
        /^[ \t]*(#|$)/ { next }
        {
            line = ""
            for (i = 1; i <= count; i++) {
                field = $(column[wanted[i]])
                gsub(/^[ \t]+|[ \t]+$/, "", field)
                line = line (i > 1 ? " " : "") field
            }
            print line
        }
    ' "$(dirname "${BASH_SOURCE[0]}")/../../cmake/targets.txt"
}

# `linux_cross_targets COLUMN...`: the same, of the rows built with a cross
# compiler, every processor but this machine's own.
linux_cross_targets() {
    local row
    while read -r -a row; do
        echo "${row[*]:1}"
    done < <(linux_targets compiler "$@" | grep -v '^- ')
}
