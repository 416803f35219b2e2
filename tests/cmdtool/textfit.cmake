# Every text of every window of the command tool fits its control, in each language.
plexo_add_gtest(cmdtool_textfit_tests LABEL textfit
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CmdToolFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/TextFitTest.cpp
  LIBS cmdtool qlnkcom)
