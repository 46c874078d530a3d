# What `cmake --install` puts in place, and the Debian package CPack makes of it.

# The tracker's agent unit; the program enables it when the user turns tracking
# on, the install only puts it in place.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/com.vantle.hourloom.core.service DESTINATION lib/systemd/user)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "hourloom")
set(CPACK_PACKAGE_VENDOR "Hourloom")
set(CPACK_PACKAGE_CONTACT "Hourloom developers <developers@hourloom.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "time tracker for creative professionals")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "time tracker for creative professionals
 Hourloom turns the session log written by its background tracker into
 projects, clients, invoices and insights. It shows a tray panel, a main
 window, a Settings window and makes PDF invoices. The package also ships
 HourloomHelper, the small script runner the tracker calls.")
# Libraries are found from the binaries; Qt's plugins and the typeface are not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-inter, qt6-wayland, qt6-image-formats-plugin-pdf")

include(CPack)
