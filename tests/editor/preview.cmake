plexo_add_gtest(editor_preview_tests LABEL preview
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/preview/PreviewFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/preview/PageDrawingTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/preview/FormPreviewTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/preview/PreviewPrintTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/preview/HeadFootTest.cpp
  LIBS editor)
