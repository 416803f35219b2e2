# Port dialog, bus connection, upload and download against the simulated library, and a
# second program on the bus that reads an actuator back or holds a port.
add_executable(transfer_reader ${CMAKE_CURRENT_SOURCE_DIR}/transfer/TransferReader.cpp)
target_link_libraries(transfer_reader PRIVATE qlnkcom)
set_target_properties(transfer_reader PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

plexo_add_gtest(editor_transfer_tests LABEL transfer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TransferFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/transfer/TransferTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/transfer/TransferWindowTest.cpp
  LIBS editor qlnkcom)
target_compile_definitions(editor_transfer_tests PRIVATE
  TRANSFER_READER="$<TARGET_FILE:transfer_reader>")
add_dependencies(editor_transfer_tests transfer_reader)
