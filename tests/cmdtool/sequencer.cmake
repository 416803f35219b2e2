# The command sequencer, the Point Drive panel and the status monitors, against the
# simulated library with its clock set by hand.
plexo_add_gtest(cmdtool_sequencer_tests LABEL sequencer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SequencerFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/SequencerTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/StatusMonitorsTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/DrivePanelTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/PointDriveWindowTest.cpp
  LIBS cmdtool qlnkcom)
