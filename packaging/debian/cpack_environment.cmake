# Read by cpack: the time that CPack writes into the package.
if(CPACK_TORMAL_SOURCE_DATE_EPOCH AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TORMAL_SOURCE_DATE_EPOCH})
endif()
