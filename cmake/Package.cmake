# The installable package: vkozrl::vkozrl (everything) and one target per layer, a CMake
# package configuration (find_package(vkozrl)) and a pkg-config file (vkozrl.pc).
include(CMakePackageConfigHelpers)

add_library(vkozrl INTERFACE)
get_property(libraries GLOBAL PROPERTY VKOZRL_LIBRARIES)
target_link_libraries(vkozrl INTERFACE ${libraries})
add_library(vkozrl::vkozrl ALIAS vkozrl)
install(TARGETS vkozrl EXPORT vkozrlTargets)

set(packageDir ${CMAKE_INSTALL_LIBDIR}/cmake/vkozrl)
install(EXPORT vkozrlTargets NAMESPACE vkozrl:: DESTINATION ${packageDir})
configure_package_config_file(cmake/vkozrlConfig.cmake.in ${PROJECT_BINARY_DIR}/vkozrlConfig.cmake
  INSTALL_DESTINATION ${packageDir} PATH_VARS CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vkozrlConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vkozrlConfig.cmake ${PROJECT_BINARY_DIR}/vkozrlConfigVersion.cmake
  cmake/OutsideLibraries.cmake DESTINATION ${packageDir})

# Static libraries link in dependency order: the highest layer first.
get_property(libraries GLOBAL PROPERTY VKOZRL_LIBRARIES)
list(REVERSE libraries)
set(VKOZRL_PKGCONFIG_LIBS)
foreach(library ${libraries})
  string(APPEND VKOZRL_PKGCONFIG_LIBS " -l${library}")
endforeach()
# The module start-ups, asked for before the libraries that hold them.
get_property(startups GLOBAL PROPERTY VKOZRL_STARTUPS)
foreach(startup ${startups})
  string(PREPEND VKOZRL_PKGCONFIG_LIBS " -Wl,--undefined=${startup}")
endforeach()
string(STRIP "${VKOZRL_PKGCONFIG_LIBS}" VKOZRL_PKGCONFIG_LIBS)
# The prefix relative to the file, so the package works wherever it is installed.
file(RELATIVE_PATH VKOZRL_PKGCONFIG_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(cmake/vkozrl.pc.in ${PROJECT_BINARY_DIR}/vkozrl.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vkozrl.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
