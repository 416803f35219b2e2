plexo_add_gtest(editor_pointdlg_tests LABEL pointdlg
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/UnitsFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/PointDialogTest.cpp
  LIBS editor)
