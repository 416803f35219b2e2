plexo_add_fuzzer(trace LIBS common)
