plexo_add_gtest(common_logo_tests LABEL startup
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FormLogoTest.cpp
  LIBS common_ui)
