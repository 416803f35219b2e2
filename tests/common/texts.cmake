plexo_add_gtest(common_texts_tests LABEL startup
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ProgramTextsTest.cpp
  LIBS common)
# Qt's texts and the suite's own message lines in the program's language.
plexo_add_gtest(common_translation_tests LABEL strings
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TranslationsTest.cpp
  LIBS common platform_widgets)
target_compile_definitions(common_translation_tests PRIVATE PLEXO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
