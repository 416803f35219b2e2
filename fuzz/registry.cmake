plexo_add_fuzzer(registry LIBS platform_core)
