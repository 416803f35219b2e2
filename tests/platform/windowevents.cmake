# Activation as the programs know it, the drop-down list, folder and file lists and the
# label that reports its caption changes (the command window's stand-ins).
plexo_add_gtest(platform_window_events_tests LABEL cmdwin
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/WindowEventsTest.cpp
  LIBS platform_widgets)
