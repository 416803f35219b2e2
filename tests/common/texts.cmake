plexo_add_gtest(common_texts_tests LABEL startup
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ProgramTextsTest.cpp
  LIBS common)
