# The command window's point data editor and configuration panel: plain rules, and the
# reads and saves against the simulated library.
plexo_add_gtest(cmdtool_config_tests LABEL cmdconfig
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CmdToolFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/config/CmdConfigFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/config/PointRangesTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/config/ConfigReadTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/config/PointEditorModelTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/config/ConfigSaveTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/config/CmdConfigWindowTest.cpp
  LIBS cmdtool qlnkcom)
