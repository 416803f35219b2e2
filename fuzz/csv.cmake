plexo_add_fuzzer(csv LIBS editor)
target_compile_definitions(fuzz_csv PRIVATE PLEXO_DEFAULT_EEP="${PLEXO_BIN_DIR}/default.eep")
