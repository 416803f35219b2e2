# The simulated bus library driven through its C interface, and a second program on the
# bus for the tests that need two processes.
add_executable(qlnkcom_helper ${CMAKE_CURRENT_SOURCE_DIR}/SimHelper.cpp)
target_link_libraries(qlnkcom_helper PRIVATE qlnkcom)
set_target_properties(qlnkcom_helper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

plexo_add_gtest(qlnkcom_sim_tests LABEL sim
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SimFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/SimOpenTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/SimDataTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/SimMotionTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/SimTraceTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/SimPersistTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/SimCallTest.cpp
  LIBS qlnkcom)
target_compile_definitions(qlnkcom_sim_tests PRIVATE QLNK_HELPER="$<TARGET_FILE:qlnkcom_helper>")
add_dependencies(qlnkcom_sim_tests qlnkcom_helper)
