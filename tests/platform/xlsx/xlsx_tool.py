"""The .xlsx side of the workbook tests, through openpyxl, independent of the writer and the
reader under test.

  xlsx_tool.py FILE            prints what openpyxl finds in FILE, one fact a line:
      sheet <n> <name> active=<flag> cell=<active cell>
      cell <row> <col> <text|number> <value>
      look <row> <col> font=<name>,<size>,<bold>,<rgb> fill=<rgb> align=<h>,<v>,<wrap>
           border=<left>,<top>,<bottom>,<right> format=<code>
      merge <range>
      width <letter> <width> <hidden>
      height <row> <height> <hidden>
      margins <left>,<right> (inches)
      fit <pages wide> <pages tall> (only when the sheet is fitted to pages)
  xlsx_tool.py FOLDER --make   writes into FOLDER the workbooks the reader is tried on, and
                               prints their names
"""

import io
import sys
import zipfile

import openpyxl


def rgb(color):
    if color is None or color.type != "rgb" or color.rgb in (None, "00000000"):
        return "-"
    return color.rgb[-6:]


def read(path):
    book = openpyxl.load_workbook(path)
    for n, sheet in enumerate(book.worksheets):
        active = sheet.sheet_view.selection[0].activeCell if sheet.sheet_view.selection else "-"
        print("sheet", n, sheet.title, "active=%d" % (book.active == sheet), "cell=%s" % active)
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    kind = "number" if isinstance(cell.value, (int, float)) else "text"
                    print("cell", cell.row, cell.column, kind, cell.value)
                if not cell.has_style:
                    continue
                f, a, b = cell.font, cell.alignment, cell.border
                print("look", cell.row, cell.column,
                      "font=%s,%g,%d,%s" % (f.name, f.size, bool(f.b), rgb(f.color)),
                      "fill=%s" % (rgb(cell.fill.fgColor) if cell.fill.fill_type == "solid"
                                   else "-"),
                      "align=%s,%s,%d" % (a.horizontal, a.vertical, bool(a.wrap_text)),
                      "border=%s,%s,%s,%s" % (b.left.style, b.top.style, b.bottom.style,
                                              b.right.style),
                      "format=%s" % cell.number_format)
        for merged in sheet.merged_cells.ranges:
            print("merge", merged.coord)
        for letter, dim in sorted(sheet.column_dimensions.items()):
            if dim.customWidth or dim.hidden:
                print("width", letter, "%g" % dim.width, int(bool(dim.hidden)))
        for row, dim in sorted(sheet.row_dimensions.items()):
            if dim.customHeight or dim.hidden:
                print("height", row, "%g" % (dim.height or 0), int(bool(dim.hidden)))
        print("margins %g,%g" % (sheet.page_margins.left, sheet.page_margins.right))
        if sheet.sheet_properties.pageSetUpPr and sheet.sheet_properties.pageSetUpPr.fitToPage:
            setup = sheet.page_setup  # an absent count is 1, the file format's default
            print("fit", 1 if setup.fitToWidth is None else setup.fitToWidth,
                  1 if setup.fitToHeight is None else setup.fitToHeight)


def rewrite(source, target, change):
    """A copy of the workbook SOURCE with change(name, bytes) applied to each part."""
    with zipfile.ZipFile(source) as src, zipfile.ZipFile(target, "w") as dst:
        for item in src.infolist():
            data = change(item.filename, src.read(item.filename))
            if data is not None:
                dst.writestr(item, data)


def make(folder):
    book = openpyxl.Workbook()
    first = book.active
    first.title = "Figures"
    first["A1"] = "Barracuda"
    first["B2"] = "Penalty"
    second = book.create_sheet("Scores")
    second["A3"] = "# 12"
    second["B3"] = 7.5
    second["C3"] = True
    second["D3"] = "=B3*2"
    second["E3"] = 0.35
    second["E3"].number_format = "0.000"
    second["F3"] = "\u00c9carteur \u20ac"
    second["H9"] = "last"
    second.sheet_view.selection[0].activeCell = "C3"
    second.sheet_view.selection[0].sqref = "C3"
    book.active = 1
    good = folder + "/openpyxl.xlsx"
    book.save(good)
    print("openpyxl.xlsx")

    with open(good, "rb") as f:
        whole = f.read()
    with open(folder + "/cut_short.xlsx", "wb") as f:
        f.write(whole[:len(whole) // 2])
    print("cut_short.xlsx")

    def garbage_sheet(name, data):
        return b"<worksheet><sheetData><row" if name.endswith("sheet2.xml") else data
    rewrite(good, folder + "/bad_xml.xlsx", garbage_sheet)
    print("bad_xml.xlsx")

    def no_workbook(name, data):
        return None if name == "xl/workbook.xml" else data
    rewrite(good, folder + "/no_workbook_part.xlsx", no_workbook)
    print("no_workbook_part.xlsx")

    def no_main_part(name, data):
        return None if name == "_rels/.rels" else data
    rewrite(good, folder + "/plain_zip.xlsx", no_main_part)
    print("plain_zip.xlsx")

    def far_string(name, data):
        if name.endswith("sheet2.xml"):
            return data.replace(b't="n"><v>7.5</v>', b't="s"><v>99</v>', 1)
        return data
    rewrite(good, folder + "/bad_string_index.xlsx", far_string)
    print("bad_string_index.xlsx")

    # Rows of cells without addresses, each the next column; and cells that repeat a column.
    rows = {
        "full_row.xlsx": b"<row>" + b"<c><v>1</v></c>" * 16384 + b"</row>",
        "long_row.xlsx": b"<row>" + b"<c/>" * 2000000 + b"</row>",
        "one_past_row.xlsx": b"<row>" + b"<c/>" * 16384 + b"<c><v>1</v></c></row>",
        "repeated_cell.xlsx": b'<row r="1">' + b'<c r="A1"/>' * 20000 + b"</row>",
    }
    for file, row in rows.items():
        def with_row(name, data, row=row):
            if not name.endswith("sheet1.xml"):
                return data
            start = data.index(b"<sheetData>") + len(b"<sheetData>")
            return data[:start] + row + data[data.index(b"</sheetData>"):]
        rewrite(good, folder + "/" + file, with_row)
        print(file)


if __name__ == "__main__":
    if sys.argv[2:3] == ["--make"]:
        make(sys.argv[1])
    else:
        read(sys.argv[1])
