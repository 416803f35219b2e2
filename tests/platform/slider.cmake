plexo_add_gtest(platform_slider_tests LABEL pointdlg
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SliderTest.cpp
  LIBS platform_widgets)
