# EEP file transfers of the command window against the simulated library; the files of
# both programs downloaded by both onto fresh actuators (the editor's library linked in).
plexo_add_gtest(cmdtool_transfer_tests LABEL cmdtransfer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CmdToolFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/transfer/CmdTransferFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/transfer/CmdTransferTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/transfer/CmdTransferCrossTest.cpp
  LIBS cmdtool editor qlnkcom)
