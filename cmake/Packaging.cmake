# The Debian package built by `cpack -G DEB` from a configured build of the install rules.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tonplot")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Tonplot developers <tonplot@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for loudspeaker frequency response and impedance measurements")
# Debian wants the long description in lines of fewer than 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Tonplot loads FRD files (frequency, dB, phase) and ZMA files (frequency, ohm,
phase) into eight slots and draws their magnitude, impedance and phase curves
together on one diagram. It reads values under the cross-hair, smooths a
response over a fraction of an octave, combines two responses with a small
calculator and saves a response as a text file.
The package also holds tonplot-render, which draws the same diagram into a PNG,
SVG or PDF file without a display, and tonplot-convert, which turns the exports
of other measurement programs into files Tonplot loads.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PackageStrip.cmake")
set(CPACK_TONPLOT_OBJCOPY "${CMAKE_OBJCOPY}")
# dpkg-shlibdeps names the Qt and C++ runtime packages and libacl1 and libattr1 (which keep a saved
# file's access control list and attributes); the diagram's fonts are loaded by name, so no
# linker sees them and they are listed by hand; the PNG encoder's deflate library is named too, so
# the package says so even where dpkg-shlibdeps is not run.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, libdeflate0")
# Help > View Help opens the manual through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
