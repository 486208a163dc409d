"""Opens every workbook the export's tests wrote with openpyxl, an independent reader, and checks
that it shows the cells the test expected: the same values of the same kinds (a number or a text)
and nothing else in the first sheet, plus the frozen pane, bold cells and column widths where the
test names them.

Usage: check_export_workbooks.py FOLDER
Each FOLDER/<test>/<name>.json names a workbook beside it and what its sheet must hold.
Exit 77 (skipped) when openpyxl is missing, except under CI (CI=true), where that fails.
"""

import glob
import json
import os
import re
import sys

ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")


def shown_text(text):
    """The text a spreadsheet shows for a cell text: "_xHHHH_" escapes become their characters."""
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def describe(value):
    if is_number(value):
        return "number %r" % value
    if isinstance(value, str):
        return "text %r" % (value if len(value) < 60 else value[:57] + "...")
    return "%s %r" % (type(value).__name__, value)


def column_width(sheet, letter):
    from openpyxl.utils import column_index_from_string

    index = column_index_from_string(letter)
    for dimension in sheet.column_dimensions.values():
        low = dimension.min or column_index_from_string(dimension.index)
        high = dimension.max or low
        if low <= index <= high and dimension.customWidth:
            return dimension.width
    return None


def check(spec, book_path):
    import openpyxl

    problems = []
    try:
        book = openpyxl.load_workbook(book_path, data_only=True)
    except Exception as error:  # any failure to open is what this check is for
        return ["cannot be opened: %s: %s" % (type(error).__name__, error)]
    sheet = book.worksheets[spec["sheet_index"]]

    actual = {}
    for row in sheet.iter_rows():
        for cell in row:
            value = cell.value
            if value is None or value == "":
                continue
            actual[cell.coordinate] = shown_text(value) if isinstance(value, str) else value

    expected = spec["cells"]
    for ref, value in expected.items():
        found = actual.get(ref)
        if is_number(value):
            same = is_number(found) and float(found) == float(value)
        else:
            same = isinstance(found, str) and found == value
        if not same:
            problems.append("%s: expected %s, found %s" % (ref, describe(value), describe(found)))
    for ref in sorted(set(actual) - set(expected)):
        problems.append("%s: unexpected %s" % (ref, describe(actual[ref])))

    if "freeze_panes" in spec and sheet.freeze_panes != spec["freeze_panes"]:
        problems.append("frozen pane at %r, expected %r" % (sheet.freeze_panes, spec["freeze_panes"]))
    for ref in spec.get("bold", []):
        if not sheet[ref].font.b:
            problems.append("%s is not bold" % ref)
    for letter, least in spec.get("min_widths", {}).items():
        width = column_width(sheet, letter)
        if width is None or width < least:
            problems.append("column %s is %r wide, expected at least %r" % (letter, width, least))
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    try:
        import openpyxl  # noqa: F401
    except ImportError:
        print("check_export_workbooks: openpyxl is missing (Debian package python3-openpyxl)")
        return 1 if os.environ.get("CI") == "true" else 77

    folder = sys.argv[1]
    specs = sorted(glob.glob(os.path.join(folder, "*", "*.json")))
    if not specs:
        print("check_export_workbooks: no exported workbooks in %s" % folder)
        return 1
    failed = 0
    for spec_path in specs:
        with open(spec_path, encoding="utf-8") as handle:
            spec = json.load(handle)
        book_path = os.path.join(os.path.dirname(spec_path), spec["workbook"])
        name = os.path.relpath(book_path, folder)
        problems = check(spec, book_path)
        if problems:
            failed += 1
            print("FAIL %s" % name)
            for problem in problems[:12]:
                print("  " + problem)
            if len(problems) > 12:
                print("  ... %d more" % (len(problems) - 12))
        else:
            print("ok   %s (%d cells)" % (name, len(spec["cells"])))
    print("%d of %d workbooks read as expected" % (len(specs) - failed, len(specs)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
