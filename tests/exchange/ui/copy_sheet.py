"""What a spreadsheet program puts on the clipboard when the whole worksheet is selected and
copied: one line per row up to the last row that holds a value, cells separated by tabs, each
as the cell shows it.

  copy_sheet.py FILE
"""

import sys

import openpyxl


def shown(cell):
    value = cell.value
    if value is None:
        return ""
    if isinstance(value, float):
        decimals = cell.number_format.split(".")[1].count("0") if "." in cell.number_format else 0
        return "%.*f" % (decimals, value) if cell.number_format != "General" else "%g" % value
    if isinstance(value, int) and cell.number_format not in ("General", "0"):
        decimals = cell.number_format.split(".")[1].count("0") if "." in cell.number_format else 0
        return "%.*f" % (decimals, value)
    return str(value)


def main(path):
    sheet = openpyxl.load_workbook(path).worksheets[0]
    last = max((c.row for row in sheet.iter_rows() for c in row if c.value is not None), default=0)
    width = sheet.max_column
    lines = []
    for r in range(1, last + 1):
        lines.append("\t".join(shown(sheet.cell(r, c)) for c in range(1, width + 1)))
    sys.stdout.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main(*sys.argv[1:])
