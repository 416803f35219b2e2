plexo_add_gtest(editor_paramdlg_tests LABEL paramdlg
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/UnitsFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/ParamDialogTest.cpp
  LIBS editor)
