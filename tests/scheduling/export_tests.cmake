# Tests of the spreadsheet export. Both test programs leave every workbook they export, with what
# it must hold, in a folder that an independent reader (openpyxl) then opens and checks.
set(QUORVA_EXPORTED_WORKBOOKS ${CMAKE_CURRENT_BINARY_DIR}/exported_workbooks)

foreach(test tst_xlsx_writer tst_export_schedule)
    quorva_add_test(${test} SOURCES ${test}.cpp tst_xlsx_support.cpp tst_xlsx_support.h
        LIBS quorva_export_core)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "QUORVA_EXPORT_CHECK_DIR=${QUORVA_EXPORTED_WORKBOOKS}")
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_SETUP quorva_exported_workbooks)
endforeach()

# openpyxl comes with Debian's own Python. Without it the check is skipped, except under CI
# (CI=true), where it fails.
add_test(NAME check_export_workbooks
    COMMAND sh -c "if [ -x /usr/bin/python3 ]; then exec /usr/bin/python3 \"$0\" \"$1\"; fi; \
echo 'check_export_workbooks: /usr/bin/python3 is missing'; \
if [ \"$CI\" = true ]; then exit 1; fi; exit 77"
        ${CMAKE_CURRENT_SOURCE_DIR}/check_export_workbooks.py ${QUORVA_EXPORTED_WORKBOOKS})
set_tests_properties(check_export_workbooks PROPERTIES
    FIXTURES_REQUIRED quorva_exported_workbooks
    SKIP_RETURN_CODE 77)

# The export driven through the scheduling window; its workbooks go to the same reader.
quorva_add_test(tst_export_window SOURCES tst_export_window.cpp tst_xlsx_support.cpp
    tst_xlsx_support.h LIBS quorva_scheduling_ui quorva_guitest)
set_property(TEST tst_export_window APPEND PROPERTY ENVIRONMENT
    "QUORVA_EXPORT_CHECK_DIR=${QUORVA_EXPORTED_WORKBOOKS}")
set_property(TEST tst_export_window APPEND PROPERTY FIXTURES_SETUP quorva_exported_workbooks)

# Renders the picture of an exported sheet for the user guide (not a test).
add_executable(quorva_export_picture export_picture_main.cpp tst_xlsx_support.cpp
    tst_xlsx_support.h)
target_link_libraries(quorva_export_picture PRIVATE quorva_scheduling_ui quorva_testsupport)
