# CorvanePackageCheck.cmake: read by cpack; refuses a .deb whose Depends would silently come out empty.
if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(tool IN ITEMS dpkg-shlibdeps file)
        find_program(corvane_tool_${tool} ${tool})
        if(NOT corvane_tool_${tool})
            message(FATAL_ERROR "cpack: '${tool}' is missing, so the package would list no Depends; "
                                "scripts/install-deps.sh test installs it")
        endif()
    endforeach()
endif()
