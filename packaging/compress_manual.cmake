# Run by CPack on its staging tree before packaging: compresses the manual
# page as Debian wants, with no name or time stamp in the gzip header so
# that the package is the same from build to build.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/luvut.1")
if(NOT pages)
    message(FATAL_ERROR "no manual page under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(page IN LISTS pages)
    execute_process(COMMAND gzip -9 -n -f "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
