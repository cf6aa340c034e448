# What `cmake --install` puts where, the way Debian lays out a command-line
# tool and a desktop program. Each file belongs to one of two components,
# which are the two Debian packages (cmake/package.cmake):
#   cli     quorvane-cli: the command-line tool, its manual page, its bash
#           completion, the JSON schemas and the Ansible collection
#           quorvane.check; nothing of Qt or X
#   window  quorvane: the desktop program, its menu entry, icon, AppStream
#           metainfo and help document
# Each package's documentation folder holds the copyright and the changelog.
set(QUORVANE_CLI_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quorvane-cli)
set(QUORVANE_WINDOW_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quorvane)

install(TARGETS quorvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
install(FILES resources/completion/quorvane-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT cli)
install(FILES packaging/copyright DESTINATION ${QUORVANE_CLI_DOCDIR} COMPONENT cli)
install(FILES docs/schema/report.schema.json docs/schema/info.schema.json
        DESTINATION ${QUORVANE_CLI_DOCDIR}/schema COMPONENT cli)
# The collection where ansible-core looks for collections without a setting;
# its sanity test's list of exceptions is for the test alone.
install(DIRECTORY integrations/ansible/ansible_collections/quorvane/check
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ansible/collections/ansible_collections/quorvane
        COMPONENT cli PATTERN tests EXCLUDE PATTERN __pycache__ EXCLUDE)
install(FILES packaging/lintian/quorvane-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        COMPONENT cli)
if(TARGET quorvane)
  install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT window)
  # The help document written for Linux from its one source.
  install(FILES ${QUORVANE_HELP_FILE} DESTINATION ${QUORVANE_DATA_SUBDIR} COMPONENT window)
  install(FILES resources/quorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT window)
  install(FILES resources/icons/quorvane-32.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME quorvane.png
          COMPONENT window)
  install(FILES resources/icons/quorvane.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT window)
  install(FILES resources/io.github.quorvane.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT window)
  install(FILES packaging/copyright DESTINATION ${QUORVANE_WINDOW_DOCDIR} COMPONENT window)
endif()

# Manual pages, turned into roff from their scdoc sources at build time and
# compressed the way Debian keeps them.
find_program(QUORVANE_SCDOC scdoc)
find_program(QUORVANE_GZIP gzip)
if(QUORVANE_SCDOC AND QUORVANE_GZIP)
  set(pages)
  foreach(page quorvane quorvane-cli)
    if(page STREQUAL "quorvane" AND NOT TARGET quorvane)
      continue()
    endif()
    set(out ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND sh -c "'${QUORVANE_SCDOC}' < '${PROJECT_SOURCE_DIR}/docs/man/${page}.1.scd' | '${QUORVANE_GZIP}' -9n > '${out}'"
      DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page}.1.scd
      VERBATIM)
    list(APPEND pages ${out})
    if(page STREQUAL "quorvane")
      install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT window)
    else()
      install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
    endif()
  endforeach()
  add_custom_target(manpages ALL DEPENDS ${pages})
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
  install(FILES ${changelog} DESTINATION ${QUORVANE_CLI_DOCDIR} COMPONENT cli)
  if(TARGET quorvane)
    install(FILES ${changelog} DESTINATION ${QUORVANE_WINDOW_DOCDIR} COMPONENT window)
  endif()
endif()
