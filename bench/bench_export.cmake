# The export's benchmark measures against libxlsxwriter writing the same rows.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(bench_export PRIVATE quorva_export_core PkgConfig::XLSXWRITER)
