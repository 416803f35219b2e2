plexo_add_gtest(platform_flexgrid_tests LABEL grid
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FlexGridTest.cpp
  LIBS platform_widgets)
