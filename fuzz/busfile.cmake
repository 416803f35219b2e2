# Bus files, state files and command texts fed to the simulated bus library's core.
plexo_add_fuzzer(busfile LIBS qlnkcom_core)
