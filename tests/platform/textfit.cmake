# Whole captions: the step down of a cut caption, the wrapping button, the frame's border; the text walk.
plexo_add_gtest(platform_captionfit_tests LABEL textfit
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CaptionFitTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/TextWalkTest.cpp
  LIBS platform_widgets)
