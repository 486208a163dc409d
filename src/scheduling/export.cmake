# The spreadsheet export of the detailed plan: the writer that appends rows to a copy of a workbook
# template (Qt Core and libzip), the export itself, and the delivered template "Export.xlsx",
# packed from the XML in template/ and written beside the executable when none is there.
if(NOT TARGET PkgConfig::LIBZIP)
    pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
endif()

quorva_library(quorva_export_core core
    SOURCES
        xlsx_cells.h
        xlsx_xml.cpp xlsx_xml.h
        xlsx_zip.cpp xlsx_zip.h
        xlsx_sheet.cpp xlsx_sheet.h
        xlsx_writer.cpp xlsx_writer.h
        export_schedule.cpp export_schedule.h
        export_template.cpp export_template.h export_template.qrc
    DEPENDS quorva_common_core PkgConfig::LIBZIP)

# Writes Export.xlsx beside the executable when none is there (a user's own template is kept).
add_executable(quorva_maketemplate export_template_main.cpp)
target_link_libraries(quorva_maketemplate PRIVATE quorva_export_core)
add_custom_target(deliver_export_template ALL
    COMMAND quorva_maketemplate ${QUORVA_APP_DIR}/Export.xlsx
    DEPENDS quorva_maketemplate
    COMMENT "Delivering Export.xlsx when missing"
    VERBATIM)
