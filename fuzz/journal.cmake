# Journals of stores and the state files in their records, as the bus library reads them
# at an opening.
plexo_add_fuzzer(journal LIBS qlnkcom_core)
