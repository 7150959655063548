"""Fills a figures scoring workbook as an operator would in the spreadsheet program, through
openpyxl, independent of the program's writer and reader.

  fill_workbook.py FILE ACTIVE [CELL=VALUE ...]

sets each CELL (A1 name) to VALUE (a number when it reads as one, empty clears it), moves the
active cell to ACTIVE and saves FILE.
"""

import sys

import openpyxl


def main(path, active, *cells):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    for item in cells:
        name, value = item.split("=", 1)
        if value == "":
            sheet[name] = None
            continue
        try:
            sheet[name] = int(value)
        except ValueError:
            try:
                sheet[name] = float(value)
            except ValueError:
                sheet[name] = value
    selection = sheet.sheet_view.selection[0]
    selection.activeCell = active
    selection.sqref = active
    book.save(path)


if __name__ == "__main__":
    main(*sys.argv[1:])
