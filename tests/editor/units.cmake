plexo_add_gtest(editor_units_tests LABEL units
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/UnitsFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/AxisScaleTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/ParamInterpretationTest.cpp
  LIBS editor)
