# The command window's point data editor and configuration panel: plain rules, and the
# reads and saves against the simulated library.
plexo_add_gtest(cmdtool_config_tests LABEL cmdconfig
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CmdToolFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/CmdConfigFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/PointRangesTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/ConfigReadTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/PointEditorTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/ConfigSaveTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/CmdConfigWindowTest.cpp
  LIBS cmdtool qlnkcom)
