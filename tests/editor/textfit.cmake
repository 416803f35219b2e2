# Every text of every window of the editor fits its control, in each language.
plexo_add_gtest(editor_textfit_tests LABEL textfit
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TextFitTest.cpp
  LIBS editor)
