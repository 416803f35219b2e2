# The command window: its conversions (plain, no window) and the window itself against the
# simulated library: initialisation, views, activation, axis choice, menus, close box and
# placement.
plexo_add_gtest(cmdtool_window_tests LABEL cmdwin
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CmdToolFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/CmdOutScaleTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/CmdOutWindowTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/CmdOutEventsTest.cpp
  LIBS cmdtool qlnkcom)
target_compile_definitions(cmdtool_window_tests PRIVATE
  TRANSFER_READER="$<TARGET_FILE:transfer_reader>")
add_dependencies(cmdtool_window_tests transfer_reader)
