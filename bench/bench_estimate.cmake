# The recount is compared with the same query through the SQLite C API.
find_package(SQLite3 REQUIRED)
target_link_libraries(bench_estimate PRIVATE SQLite::SQLite3)
