plexo_add_gtest(platform_controls_tests LABEL paramdlg
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ControlsTest.cpp
  LIBS platform_widgets)
