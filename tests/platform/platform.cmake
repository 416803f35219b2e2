plexo_add_gtest(platform_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MsgBoxTest.cpp
  LIBS platform)
