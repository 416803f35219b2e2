plexo_add_gtest(common_tables_tests LABEL units
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TablesTest.cpp
  LIBS common)
