# The bus library's declarations and binder, against the simulated library and a stub
# that lacks most functions.
add_library(qlnkcom_stub MODULE ${CMAKE_CURRENT_SOURCE_DIR}/BuslibStub.cpp)
set_target_properties(qlnkcom_stub PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
  AUTOMOC OFF CXX_VISIBILITY_PRESET hidden)

plexo_add_gtest(buslib_tests LABEL bus
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/BuslibTest.cpp
  LIBS buslib)
target_compile_definitions(buslib_tests PRIVATE QLNK_STUB="$<TARGET_FILE:qlnkcom_stub>")
add_dependencies(buslib_tests qlnkcom qlnkcom_stub)
