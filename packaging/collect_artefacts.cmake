# Run by cpack once a package is made: a copy goes where every package and
# archive of the build is collected.
if(CPACK_TORMAL_ARTEFACTS_DIR)
  file(COPY ${CPACK_PACKAGE_FILES} DESTINATION ${CPACK_TORMAL_ARTEFACTS_DIR})
endif()
