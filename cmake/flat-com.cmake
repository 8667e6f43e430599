# A DOS program as a .COM of 16-bit code laid out flat at 100h, assembled
# and linked by binutils from one source: luvut_flat_com(NAME SOURCE) builds
# NAME.COM beside LUVUT.COM in the DOS build's tree, and adds it to the
# list flat_coms.
function(luvut_flat_com name source)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}.o)
    set(program ${PROJECT_BINARY_DIR}/${name}.COM)
    add_custom_command(OUTPUT ${program}
        COMMAND as --32 -o ${object} ${source}
        COMMAND ld -m elf_i386 -Ttext=0x100 -e _start --oformat=binary -o ${program} ${object}
        DEPENDS ${source}
        VERBATIM)
    set(flat_coms ${flat_coms} ${program} PARENT_SCOPE)
endfunction()
