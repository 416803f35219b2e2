plexo_add_gtest(editor_paramdlg_tests LABEL paramdlg
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/UnitsFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/ParamDialogTest.cpp
  LIBS editor)
# The parameter dialog opened from the main window on a file's data.
plexo_add_gtest(editor_paramdlg_file_tests LABEL paramdlg
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MainWindowFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/ParamDialogFileTest.cpp
  LIBS editor)
