plexo_add_gtest(editor_splash_tests LABEL startup
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SplashTest.cpp
  LIBS editor)
