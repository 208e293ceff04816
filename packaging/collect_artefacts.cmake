# Run by cpack once a package is made: a copy goes where every package and
# archive of the build is collected.
if(CPACK_TORMAL_ARTEFACTS_DIR)
  # The External generator's description of the project is no package.
  set(packages ${CPACK_PACKAGE_FILES})
  list(FILTER packages EXCLUDE REGEX "\\.json$")
  file(COPY ${packages} DESTINATION ${CPACK_TORMAL_ARTEFACTS_DIR})
endif()
