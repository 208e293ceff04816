# Run by cpack on the staged files before it packs them: what the
# generator at hand needs done to them, if anything.
if(CPACK_GENERATOR STREQUAL "DEB")
  include(${CMAKE_CURRENT_LIST_DIR}/debian/finish_staging.cmake)
elseif(CPACK_GENERATOR STREQUAL "RPM")
  include(${CMAKE_CURRENT_LIST_DIR}/rpm/finish_staging.cmake)
endif()
