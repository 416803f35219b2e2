# The journal of stores and the library's own files under faults. A shim, preloaded into the
# second program, kills it at a chosen change to a file.
add_library(qlnkcom_kill_shim SHARED ${CMAKE_CURRENT_SOURCE_DIR}/KillShim.cpp)
target_link_libraries(qlnkcom_kill_shim PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(qlnkcom_kill_shim PROPERTIES AUTOMOC OFF AUTORCC OFF)
# Loaded before everything else: not instrumented, whatever the build.
target_compile_options(qlnkcom_kill_shim PRIVATE -fno-sanitize=all)
target_link_options(qlnkcom_kill_shim PRIVATE -fno-sanitize=all)

plexo_add_gtest(qlnkcom_journal_tests LABEL sim
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SimFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/SimJournalTest.cpp
  LIBS qlnkcom qlnkcom_core)
target_compile_definitions(qlnkcom_journal_tests PRIVATE QLNK_HELPER="$<TARGET_FILE:qlnkcom_helper>"
  QLNK_KILL_SHIM="$<TARGET_FILE:qlnkcom_kill_shim>")
add_dependencies(qlnkcom_journal_tests qlnkcom_helper qlnkcom_kill_shim)

# These tests are about files too: a second label, set once ctest has found them.
set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/qlnkcom_journal_labels.cmake)
file(WRITE ${labels_script} [=[
foreach(test IN LISTS qlnkcom_journal_tests_TESTS)
  set_tests_properties("${test}" PROPERTIES LABELS "sim;files")
endforeach()
]=])
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
