# Every face name resolves to an installed stand-in of close metrics.
plexo_add_gtest(common_fonts_tests LABEL textfit
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FontStandInTest.cpp
  LIBS common platform_widgets)
