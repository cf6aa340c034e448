# What `cmake --install` puts where, the way a Debian desktop program lies.

install(TARGETS quorvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET quorvane)
  install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${QUORVANE_HELP_FILE} DESTINATION ${QUORVANE_DATA_SUBDIR})
  install(FILES resources/quorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES resources/icons/quorvane-32.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME quorvane.png)
  install(FILES resources/icons/quorvane.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES resources/io.github.quorvane.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
install(FILES resources/completion/quorvane-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/schema/report.schema.json docs/schema/info.schema.json
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/schema)

# Manual pages, turned into roff from their scdoc sources at build time and
# compressed the way Debian keeps them.
find_program(QUORVANE_SCDOC scdoc)
find_program(QUORVANE_GZIP gzip)
if(QUORVANE_SCDOC AND QUORVANE_GZIP)
  set(pages)
  foreach(page quorvane quorvane-cli)
    set(out ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND sh -c "'${QUORVANE_SCDOC}' < '${PROJECT_SOURCE_DIR}/docs/man/${page}.1.scd' | '${QUORVANE_GZIP}' -9n > '${out}'"
      DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page}.1.scd
      VERBATIM)
    list(APPEND pages ${out})
  endforeach()
  add_custom_target(manpages ALL DEPENDS ${pages})
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "scdoc or gzip missing: the manual pages are not built (apt-get install scdoc)")
endif()
if(QUORVANE_GZIP)
  set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND sh -c "'${QUORVANE_GZIP}' -9n < '${PROJECT_SOURCE_DIR}/packaging/changelog' > '${changelog}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    VERBATIM)
  add_custom_target(changelog ALL DEPENDS ${changelog})
  install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
