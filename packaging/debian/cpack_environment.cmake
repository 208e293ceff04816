# Read by cpack: the environment that it and the tools it runs see. Every
# time written into the package is the last commit's, and the package's
# dependencies are looked up among the libraries of its architecture
# (dpkg-shlibdeps reads DEB_HOST_ARCH), through packaging/debian's wrapper
# where they are the cross toolchain's copy.
include(${CMAKE_CURRENT_LIST_DIR}/../cpack_source_date.cmake)
if(CPACK_TORMAL_DEB_HOST_ARCH)
  set(ENV{DEB_HOST_ARCH} ${CPACK_TORMAL_DEB_HOST_ARCH})
endif()
if(CPACK_TORMAL_SHLIBDEPS)
  set(SHLIBDEPS_EXECUTABLE ${CPACK_TORMAL_SHLIBDEPS})
endif()
