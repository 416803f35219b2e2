# The command tool's trace window on the simulated bus: the set-up panel and its writes,
# live reads, failures and the exit.
plexo_add_gtest(cmdtool_trace_tests LABEL trace
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CmdToolFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/trace/Trace1Test.cpp
  LIBS cmdtool qlnkcom)
