# File commands, the CSV file and the registry helpers, and a scenario on real files.
plexo_add_gtest(editor_files_tests LABEL files
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MainWindowFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/files/ModuleRegsTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/files/GridCsvFileTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/files/FileCommandsTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/files/FilesScenarioTest.cpp
  LIBS editor)
