plexo_add_gtest(common_trace_tests LABEL trace
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TraceFileTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/TraceScreenTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/FrmTraceTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/TracePrintTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/TraceCommandsTest.cpp
  LIBS common_ui)
