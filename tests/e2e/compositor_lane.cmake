# compositor_lane.cmake: run by ctest after the end-to-end tests are listed; gives the rows under a compositing window manager one lock, so that ctest runs them one at a time.
#
# The rows under mutter, kwin_x11 and GNOME's Wayland session (the rows of
# harness/window_manager_row.h that composite) also take a machine-wide turn in the
# harness, which keeps any two test runs apart. Told here, ctest itself keeps them apart
# and runs other tests in its other slots meanwhile, instead of starting two of them
# together and leaving one slot waiting on the turn. Their lane is the longest chain of
# the run, so it starts first: ctest starts the costliest tests first where it has not
# yet measured them.
get_cmake_property(corvane_variables VARIABLES)
foreach(corvane_list IN LISTS corvane_variables)
    if(NOT corvane_list MATCHES "^e2e_.*_TESTS$")
        continue()
    endif()
    foreach(corvane_test IN LISTS ${corvane_list})
        if(corvane_test MATCHES "/(Mutter|KWin|GnomeWayland)(_| |$)")
            set_tests_properties("${corvane_test}" PROPERTIES RESOURCE_LOCK corvane_compositor COST 1000)
        endif()
    endforeach()
endforeach()
