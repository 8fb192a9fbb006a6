# The driver finds its modules beside itself, so they are installed together, in a folder of their own.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(driver_folder ${CMAKE_INSTALL_LIBDIR}/dictdriver)
set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/dictdriver)

get_property(modules GLOBAL PROPERTY DICTDRIVER_MODULES)
# Otherwise CMake pads their search path with empty entries, which stand for the current folder.
set_target_properties(${modules} platform dictread PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
list(REMOVE_ITEM modules dictdriver)
install(TARGETS ${modules} dictread DESTINATION ${driver_folder})
install(TARGETS dictdriver platform public_headers EXPORT dictdriver
  DESTINATION ${driver_folder} INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/dictdriver TYPE INCLUDE FILES_MATCHING PATTERN "*.h")

cmake_path(RELATIVE_PATH driver_folder BASE_DIRECTORY ${CMAKE_INSTALL_BINDIR} OUTPUT_VARIABLE from_programs)
file(CREATE_LINK ${from_programs}/dictread ${PROJECT_BINARY_DIR}/dictread-link SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/dictread-link TYPE BIN RENAME dictread)

write_basic_package_version_file(dictdriver-config-version.cmake COMPATIBILITY SameMajorVersion)
install(EXPORT dictdriver NAMESPACE dictdriver:: FILE dictdriver-config.cmake DESTINATION ${package_folder})
install(FILES ${PROJECT_BINARY_DIR}/dictdriver-config-version.cmake DESTINATION ${package_folder})
