plexo_add_fuzzer(ini LIBS platform_core)
