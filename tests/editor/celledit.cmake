# Cell editing, Easy Edit, copy and paste: the rules without a window, and the main window
# driven as a user drives it against the simulated library.
plexo_add_gtest(editor_celledit_tests LABEL celledit
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/grids/CellEditingTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/grids/CellBlockTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/TransferFixture.h
          ${CMAKE_CURRENT_SOURCE_DIR}/grids/CellEditWindowTest.cpp
  LIBS editor qlnkcom)
