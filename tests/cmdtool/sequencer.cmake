# The command sequencer, the Point Drive panel and the status monitors, against the
# simulated library with its clock set by hand.
plexo_add_gtest(cmdtool_sequencer_tests LABEL sequencer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drive/SequencerFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/drive/SequencerTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/drive/StatusModelTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/drive/DriveModelTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/drive/PointDriveWindowTest.cpp
  LIBS cmdtool qlnkcom)
