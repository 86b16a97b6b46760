# The Debian package (make deb, or cpack -G DEB in the build folder): what
# cmake --install puts under a prefix, put under /usr. The libraries it
# needs are found by dpkg-shlibdeps from the programs themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vela)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the VELA developers")
set(CPACK_PACKAGE_CONTACT "the VELA developers <vela@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loudspeaker design workbench for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "VELA sizes sealed and vented boxes for a loudspeaker driver from its\n"
    "Thiele/Small parameters, shows the predicted bass response, designs\n"
    "passive crossovers, impedance correction and L-pads, works small acoustic\n"
    "calculators and keeps a database of drivers. It is a suite of nine\n"
    "console programs for an 80 x 25 terminal, started with vela start, and\n"
    "the vela tool for scripts (response tables, graph pictures, the driver\n"
    "database as CSV).")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The descriptions of terminals beyond the basic ones (tmux, screen, ...).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ncurses-term)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
