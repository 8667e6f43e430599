# The processors of the static Linux program, as cmake/targets.txt names
# them, for CMake: luvut_linux_target(ARCH PREFIX) sets PREFIX_<column>
# (PREFIX_processor, PREFIX_compiler, ...) to the row of Debian's name ARCH,
# each "-" as empty, and all of them empty where the table has no such row;
# luvut_linux_targets(OUT) sets OUT to the Debian names of its rows, in the
# table's order.
set(luvut_linux_target_columns debian processor compiler musl tarball rpm machine qemu cpu also)
set(luvut_linux_targets_table ${CMAKE_CURRENT_LIST_DIR}/targets.txt)

function(luvut_linux_target_rows out)
    file(STRINGS ${luvut_linux_targets_table} lines REGEX "^[^#]*[^# \t]")
    set(${out} ${lines} PARENT_SCOPE)
endfunction()

function(luvut_linux_target arch prefix)
    luvut_linux_target_rows(rows)
    foreach(column IN LISTS luvut_linux_target_columns)
        set(${prefix}_${column} "" PARENT_SCOPE)
    endforeach()
    foreach(row IN LISTS rows)
        string(REPLACE "|" ";" fields "${row}")
        list(GET fields 0 debian)
        string(STRIP "${debian}" debian)
        if(debian STREQUAL arch)
            foreach(column IN LISTS luvut_linux_target_columns)
                list(POP_FRONT fields field)
                string(STRIP "${field}" field)
                if(field STREQUAL "-")
                    set(field "")
                endif()
                set(${prefix}_${column} "${field}" PARENT_SCOPE)
            endforeach()
        endif()
    endforeach()
endfunction()

function(luvut_linux_targets out)
    luvut_linux_target_rows(rows)
    set(names "")
    foreach(row IN LISTS rows)
        string(REGEX REPLACE "^[ \t]*([^ \t|]+).*" "\\1" debian "${row}")
        list(APPEND names ${debian})
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()
