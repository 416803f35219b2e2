# The whole run once through every window; scripts/test --sanitize runs it under memcheck.
plexo_add_gtest(cmdtool_walk_tests LABEL memcheck
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/WalkTest.cpp
  LIBS cmdtool)
add_dependencies(cmdtool_walk_tests qlnkcom)  # the bus library the walk opens its port with
