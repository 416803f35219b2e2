plexo_add_gtest(editor_mainwin_tests LABEL mainwin
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MainWindowFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/FormMainTest.cpp
  LIBS editor)
