# The Debian package (`make deb`): CPack's DEB generator over the install rules, with the
# package's dependencies found by dpkg-shlibdeps. The Makefile configures a build of its own
# for it (prefix /usr, the binary in /usr/games, Debian's build flags) with
# TARNWICK_DEBIAN_DOCS=ON, which installs the copyright file and changelog Debian requires.
include(GNUInstallDirs)

option(TARNWICK_DEBIAN_DOCS "Install the Debian package's copyright file and changelog" OFF)
if(TARNWICK_DEBIAN_DOCS)
  execute_process(COMMAND date -u -R -d "${TARNWICK_RELEASE_DATE} 12:00"
                  OUTPUT_VARIABLE TARNWICK_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(_debian_dir ${CMAKE_BINARY_DIR}/debian)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/debian/copyright.in ${_debian_dir}/copyright @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/debian/changelog.in ${_debian_dir}/changelog @ONLY)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  add_custom_command(
    OUTPUT ${_debian_dir}/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -f -k ${_debian_dir}/changelog
    DEPENDS ${_debian_dir}/changelog
    VERBATIM)
  add_custom_target(tarnwick_debian_changelog ALL DEPENDS ${_debian_dir}/changelog.gz)
  install(FILES ${_debian_dir}/copyright ${_debian_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TARNWICK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hidden-object puzzle game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Pick a scene and a way of listing what to look for (pictures, silhouettes\n"
  "or words), then search a large illustrated scene for every object on the\n"
  "list before the two-minute clock runs out. Drag to look around, zoom with\n"
  "the mouse wheel or the keys; hints, bonuses for quick finds, saved\n"
  "progress and a first-play tutorial are all there.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TARNWICK_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The labels are drawn in DejaVu Sans (found through fontconfig); web pages and mail open
# through xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
