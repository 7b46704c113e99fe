# Install rules: the two programs, the manual, the desktop entry, the icons and the file types,
# laid out as a freedesktop system expects under CMAKE_INSTALL_PREFIX.
include(GNUInstallDirs)

set(TONPLOT_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/tonplot")
# The help command finds the installed manual relative to the program's own folder.
file(RELATIVE_PATH manual_from_program "/${CMAKE_INSTALL_BINDIR}" "/${TONPLOT_INSTALL_DOCDIR}/manual.html")
if(TARGET tonplot_ui)
  target_compile_definitions(tonplot_ui PRIVATE TONPLOT_MANUAL_FROM_PROGRAM="${manual_from_program}")
endif()

foreach(program IN ITEMS tonplot tonplot-render)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(EXISTS "${PROJECT_SOURCE_DIR}/manual.html")
  install(FILES "${PROJECT_SOURCE_DIR}/manual.html" DESTINATION ${TONPLOT_INSTALL_DOCDIR})
else()
  message(WARNING "manual.html is missing: the installed program will have no manual")
endif()

install(FILES "${PROJECT_SOURCE_DIR}/data/tonplot.desktop"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES "${PROJECT_SOURCE_DIR}/data/tonplot-mime.xml"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)

foreach(size IN ITEMS 16 32 48 64 128 256)
  install(FILES "${PROJECT_SOURCE_DIR}/data/icons/${size}x${size}/tonplot.png"
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/data/icons/tonplot.svg"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
