plexo_add_gtest(common_helpers_tests LABEL startup
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TextHelpersTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/CIniFileAccTest.cpp
  LIBS common)
