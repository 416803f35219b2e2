plexo_add_gtest(common_extword_tests LABEL transfer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ExtParamWordTest.cpp
  LIBS common)
