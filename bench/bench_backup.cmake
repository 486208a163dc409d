# The backup benchmark measures the sqlite3 shell's .backup and .restore beside our own: it is
# given the shell found at configure time (it also looks on PATH when none was found).
find_program(QUORVA_SQLITE3_SHELL sqlite3)
if(QUORVA_SQLITE3_SHELL)
    target_compile_definitions(bench_backup PRIVATE QUORVA_SQLITE3_SHELL="${QUORVA_SQLITE3_SHELL}")
endif()
