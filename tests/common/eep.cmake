plexo_add_gtest(common_eep_tests LABEL eep
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/EepFileTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/WordVocabularyTest.cpp
  LIBS common)
