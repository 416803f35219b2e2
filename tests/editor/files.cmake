# File commands, the CSV file and the registry helpers, and a scenario on real files.
plexo_add_gtest(editor_files_tests LABEL files
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MainWindowFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/ModuleRegsTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/GridCsvFileTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/FileCommandsTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/FilesScenarioTest.cpp
  LIBS editor)
