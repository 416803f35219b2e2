plexo_add_gtest(editor_preview_tests LABEL preview
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PreviewFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/PageDrawingTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/FormPreviewTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/PreviewPrintTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/HeadFootTest.cpp
  LIBS editor)
