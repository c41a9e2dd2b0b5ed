# Installs the build into PREFIX, emptied first so that nothing of an earlier
# run is left to pass for installed.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P install_scratch.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
