plexo_add_fuzzer(eep LIBS common)
