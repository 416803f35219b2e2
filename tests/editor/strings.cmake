plexo_add_gtest(editor_strings_tests LABEL strings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StringsTest.cpp
  LIBS editor)
