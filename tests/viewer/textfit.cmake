# Every text of the viewer's windows fits its control, in each language.
plexo_add_gtest(viewer_textfit_tests LABEL textfit
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ViewerFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/TextFitTest.cpp
  LIBS viewer)
