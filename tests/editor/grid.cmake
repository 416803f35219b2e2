plexo_add_gtest(editor_grid_tests LABEL grid
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MainWindowFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/ValueNotationTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/ModuleGridTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/NotationSwitchTest.cpp
  LIBS editor)
