# Read by cpack (as its project config file, or from one): every time it
# and the tools it runs write is the last commit's. strip, for one, stamps
# a Windows executable's header with SOURCE_DATE_EPOCH, or else the time.
if(CPACK_TORMAL_SOURCE_DATE_EPOCH AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TORMAL_SOURCE_DATE_EPOCH})
endif()
