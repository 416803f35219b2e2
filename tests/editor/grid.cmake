plexo_add_gtest(editor_grid_tests LABEL grid
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MainWindowFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/grids/ValueNotationTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/grids/ModuleGridTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/grids/NotationSwitchTest.cpp
  LIBS editor)
