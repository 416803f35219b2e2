plexo_add_gtest(platform_core_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/NumericTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/LocaleTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/TextFileTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/ProfileTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/FileReplaceTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/HandlerGuardTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/FileFault.h
  LIBS platform_core)
plexo_add_gtest(platform_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MsgBoxTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/FormsTest.cpp
  LIBS platform_widgets)
