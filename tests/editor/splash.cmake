plexo_add_gtest(editor_splash_tests LABEL startup
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/SplashTest.cpp
  LIBS editor)
