# The source release: tormal-<version>.tar.gz, exactly the files of the
# last commit in one folder of the same name, made by git archive (whose
# times are the commit's) and gzip without a time stamp, so that two runs
# give the same bytes. Made by the target dist, in a git checkout.
set(name tormal-${PROJECT_VERSION})
add_custom_target(dist
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/make_dist.sh ${PROJECT_SOURCE_DIR}
          ${artefacts_dir}/${name}.tar.gz ${name}
  VERBATIM)
