# Start-up, bus connection, port dialog, failure report, exit and setup of the command
# tool, against the simulated library. A second program on the bus (the editor tests'
# reader) holds a port or checks that the tool has freed it.
plexo_add_gtest(cmdtool_start_tests LABEL cmdstart
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CmdToolFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/StartExitTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/ConnectionTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/PortDialogTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/SetupDialogTest.cpp
  LIBS cmdtool qlnkcom)
target_compile_definitions(cmdtool_start_tests PRIVATE
  TRANSFER_READER="$<TARGET_FILE:transfer_reader>")
add_dependencies(cmdtool_start_tests transfer_reader)
