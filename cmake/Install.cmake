# Install rules: the three programs, their manual pages, the manual, the desktop entry, the icons,
# the file types, the AppStream metadata and the shell completion, laid out as a freedesktop system
# expects under CMAKE_INSTALL_PREFIX.
include(GNUInstallDirs)

set(TONPLOT_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/tonplot")
# The help command finds the installed manual relative to the program's own folder.
file(RELATIVE_PATH manual_from_program "/${CMAKE_INSTALL_BINDIR}" "/${TONPLOT_INSTALL_DOCDIR}/manual.html")
if(TARGET tonplot_ui)
  target_compile_definitions(tonplot_ui PRIVATE TONPLOT_MANUAL_FROM_PROGRAM="${manual_from_program}")
endif()

foreach(program IN ITEMS tonplot tonplot-render tonplot-convert)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(EXISTS "${PROJECT_SOURCE_DIR}/manual.html")
  install(FILES "${PROJECT_SOURCE_DIR}/manual.html" DESTINATION ${TONPLOT_INSTALL_DOCDIR})
  # The manual's pictures keep the path they have beside it in the source tree.
  file(GLOB manual_pictures "${PROJECT_SOURCE_DIR}/docs/manual-*.png")
  install(FILES ${manual_pictures} DESTINATION ${TONPLOT_INSTALL_DOCDIR}/docs)
else()
  message(WARNING "manual.html is missing: the installed program will have no manual")
endif()

# The desktop entry, the icon and the AppStream metadata share one reverse-DNS name, by which
# desktops and software centres tie them and the running window together.
if(TARGET tonplot)
  target_compile_definitions(tonplot PRIVATE TONPLOT_APP_ID="${TONPLOT_APP_ID}")
endif()
install(FILES "${PROJECT_SOURCE_DIR}/data/${TONPLOT_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES "${PROJECT_SOURCE_DIR}/data/metainfo/${TONPLOT_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES "${PROJECT_SOURCE_DIR}/data/tonplot-mime.xml"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)

foreach(size IN ITEMS 16 32 48 64 128 256)
  install(FILES "${PROJECT_SOURCE_DIR}/data/icons/${size}x${size}/tonplot.png"
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TONPLOT_APP_ID}.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/data/icons/tonplot.svg"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${TONPLOT_APP_ID}.svg)

install(FILES "${PROJECT_SOURCE_DIR}/data/completion/tonplot-render" "${PROJECT_SOURCE_DIR}/data/completion/tonplot-convert"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)

# Manual pages and the changelog are installed compressed, as Debian wants them: gzip -n keeps
# no name or time stamp, so the same sources give the same bytes.
set(compressed_files)
foreach(source IN ITEMS man/tonplot.1 man/tonplot-render.1 man/tonplot-convert.1 debian/changelog)
  get_filename_component(name "${source}" NAME)
  set(output "${CMAKE_BINARY_DIR}/compressed/${name}.gz")
  add_custom_command(OUTPUT "${output}"
    COMMAND gzip -9 -n -c "${PROJECT_SOURCE_DIR}/data/${source}" > "${output}"
    DEPENDS "${PROJECT_SOURCE_DIR}/data/${source}"
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND compressed_files "${output}")
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_files})
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/compressed")
install(FILES "${CMAKE_BINARY_DIR}/compressed/tonplot.1.gz" "${CMAKE_BINARY_DIR}/compressed/tonplot-render.1.gz"
              "${CMAKE_BINARY_DIR}/compressed/tonplot-convert.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${CMAKE_BINARY_DIR}/compressed/changelog.gz" "${PROJECT_SOURCE_DIR}/data/debian/copyright"
        DESTINATION ${TONPLOT_INSTALL_DOCDIR})
