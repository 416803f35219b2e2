plexo_add_gtest(viewer_tests LABEL viewer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ViewerFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/ViewerTest.cpp
  LIBS viewer)
