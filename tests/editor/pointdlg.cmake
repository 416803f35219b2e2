plexo_add_gtest(editor_pointdlg_tests LABEL pointdlg
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/UnitsFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/PointDialogTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/PointDialogWindowTest.cpp
  LIBS editor)
# The point dialog in the editor against the simulated bus.
plexo_add_gtest(editor_pointdlg_scenario_tests LABEL pointdlg
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TransferFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/PointScenarioTest.cpp
  LIBS editor qlnkcom)
