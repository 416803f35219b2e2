plexo_add_gtest(platform_files_tests LABEL files
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RegistryTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/FileDialogTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/ReadersTest.cpp
  LIBS platform_widgets)
