# The Debian package (make package): the installed tree of data/ and src/, with the
# licences and the changelog where Debian keeps them. Its dependencies come from the
# libraries the binary links (dpkg-shlibdeps), plus VELQUOR_RUNTIME_PACKAGES for what the
# program loads at run time without linking it.
include(GNUInstallDirs)

set(VELQUOR_MAINTAINER "Velquor-Team <team@velquor.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(VELQUOR_RUNTIME_PACKAGES ""
    CACHE STRING "Debian packages the program needs at run time beyond its linked libraries (comma-separated)")

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/velquor)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright DESTINATION ${doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/data/fonts/OFL-LiberationSans.txt
              ${PROJECT_SOURCE_DIR}/data/fonts/OFL-ComicNeue.txt
        DESTINATION ${doc_dir})
set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/data/debian/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_target(velquor_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velquor)
set(CPACK_PACKAGE_VENDOR Velquor-Team)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELQUOR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "compare a jump on the Earth, on the Moon and on Moon gravity simulators")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A teaching program for astronauts in training and for physics lessons. It
shows one vertical jump side by side and animated: on the Earth, on the Moon,
and on three mechanical simulators that each leave a 120 kg astronaut one
sixth of his weight: a pre-stretched coil spring, a counterweight over a
pulley, and a long rope against a wall. The program speaks German and English.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${VELQUOR_RUNTIME_PACKAGES}")
# Qt's own texts (context menus, file dialogs) in the program's language; it runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
# Directories 0755 and files 0644 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
