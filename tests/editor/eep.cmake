plexo_add_gtest(editor_eep_tests LABEL eep
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/files/EepFileEditorTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/WordTextsTest.cpp
  LIBS editor)
