plexo_add_fuzzer(ini LIBS platform)
