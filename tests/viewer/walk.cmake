# The whole run once through every window; scripts/test --sanitize runs it under memcheck.
plexo_add_gtest(viewer_walk_tests LABEL memcheck
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/WalkTest.cpp
  LIBS viewer)
