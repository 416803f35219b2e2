plexo_add_gtest(editor_startup_tests LABEL startup
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StartupTest.cpp
  LIBS editor)
