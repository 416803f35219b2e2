plexo_add_gtest(platform_printing_tests LABEL preview
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PrintDialogsTest.cpp
  LIBS platform_widgets)
