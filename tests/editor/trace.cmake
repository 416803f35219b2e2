plexo_add_gtest(editor_trace_tests LABEL trace
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/trace/EditorTraceTest.cpp
  LIBS editor)
