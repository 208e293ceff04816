# Read by cpack: the environment that it and the tools it runs see. Every
# time written into the package is the last commit's, and the package's
# dependencies are looked up among the libraries of its architecture
# (dpkg-shlibdeps reads DEB_HOST_ARCH).
if(CPACK_TORMAL_SOURCE_DATE_EPOCH AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TORMAL_SOURCE_DATE_EPOCH})
endif()
if(CPACK_TORMAL_DEB_HOST_ARCH)
  set(ENV{DEB_HOST_ARCH} ${CPACK_TORMAL_DEB_HOST_ARCH})
endif()
