"""Reads a .xls workbook with xlrd, a reader independent of the writer, and prints what it
finds, one fact a line, for the writer's tests to look for:

  sheet <n> <name>
  cell <sheet> <row> <col> <text|number|empty> <value>
  look <sheet> <row> <col> font=<name>,<points>,<bold>,<underline>,<colour> align=<h>,<v>,<wrap>
       border=<l>,<r>,<t>,<b>,<colour> fill=<pattern>,<colour> format=<code>
  formula <sheet> <row> <col> <text as xlrd decompiles the stored tokens>
  merge <sheet> <first row> <last row> <first col> <last col>
  width <sheet> <col> <256ths of a character> <hidden>
  height <sheet> <row> <twips> <hidden>
  break <sheet> <row>
  gridlines <sheet> <shown>
  setup <sheet> paper=<code> portrait=<flag> margins=<l>,<r>,<t>,<b>

With --size, only "size <sheet> <rows> <columns>" and the cells of each sheet's last row.
With --stream EXPECTED, only "stream same" or "stream differs": whether the container's
"Workbook" stream holds the bytes of the file EXPECTED, followed by nothing but zeros.
"""

import struct
import sys

import xlrd
from xlrd import compdoc, formula


def records(stream):
    pos = 0
    while pos + 4 <= len(stream):
        kind, size = struct.unpack_from("<HH", stream, pos)
        yield kind, stream[pos + 4:pos + 4 + size]
        pos += 4 + size
        if kind == 0x000A and pos >= len(stream) - 4:
            return


def main(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    for n, sheet in enumerate(book.sheets()):
        print("sheet", n, sheet.name)
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                kind = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
                        xlrd.XL_CELL_EMPTY: "empty", xlrd.XL_CELL_BLANK: "blank"}.get(
                            cell.ctype, str(cell.ctype))
                if kind == "number":
                    print("cell", n, r, c, kind, repr(cell.value))
                elif kind != "empty":
                    print("cell", n, r, c, kind, cell.value)
                if kind == "empty":
                    continue
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                a, b, bg = xf.alignment, xf.border, xf.background
                print("look", n, r, c,
                      "font=%s,%g,%d,%d,%d" % (font.name, font.height / 20, font.bold,
                                               font.underline_type, font.colour_index),
                      "align=%d,%d,%d" % (a.hor_align, a.vert_align, a.text_wrapped),
                      "border=%d,%d,%d,%d,%d" % (b.left_line_style, b.right_line_style,
                                                 b.top_line_style, b.bottom_line_style,
                                                 b.left_colour_index),
                      "fill=%d,%d" % (bg.fill_pattern, bg.pattern_colour_index),
                      "format=%s" % book.format_map[xf.format_key].format_str)
        for rlo, rhi, clo, chi in sheet.merged_cells:
            print("merge", n, rlo, rhi - 1, clo, chi - 1)
        for c, info in sorted(sheet.colinfo_map.items()):
            print("width", n, c, info.width, info.hidden)
        for r, info in sorted(sheet.rowinfo_map.items()):
            if info.has_default_height:
                continue
            print("height", n, r, info.height, info.hidden)
        for row, _, _ in sheet.horizontal_page_breaks:
            print("break", n, row)
        print("gridlines", n, sheet.show_grid_lines)

    # Formulas, paper and margins, which xlrd keeps to itself, from the records of the stream
    # as xlrd's own container reader gives it.
    with open(path, "rb") as f:
        stream = compdoc.CompDoc(f.read()).get_named_stream("Workbook")
    sheet = -1
    margins = {}
    for kind, data in records(stream):
        if kind == 0x0809 and struct.unpack_from("<H", data, 2)[0] == 0x0010:
            sheet += 1
            margins = {}
        elif kind in (0x26, 0x27, 0x28, 0x29):
            margins[kind] = struct.unpack_from("<d", data)[0]
        elif kind == 0x00A1:
            paper, _, _, _, _, flags = struct.unpack_from("<6H", data)
            print("setup", sheet, "paper=%d" % paper, "portrait=%d" % ((flags >> 1) & 1),
                  "margins=%g,%g,%g,%g" % tuple(margins.get(k, -1)
                                                for k in (0x26, 0x27, 0x28, 0x29)))
        elif kind == 0x0006:
            row, col = struct.unpack_from("<HH", data)
            size = struct.unpack_from("<H", data, 20)[0]
            text = formula.decompile_formula(book, data[22:22 + size], size,
                                             formula.FMLA_TYPE_CELL, row, col)
            print("formula", sheet, row, col, text)


def size(path):
    book = xlrd.open_workbook(path)
    for n, sheet in enumerate(book.sheets()):
        print("size", n, sheet.nrows, sheet.ncols)
        for c in range(sheet.ncols):
            print("cell", n, sheet.nrows - 1, c, sheet.cell(sheet.nrows - 1, c).value)


def stream(path, expected_path):
    with open(path, "rb") as f:
        got = compdoc.CompDoc(f.read()).get_named_stream("Workbook")
    with open(expected_path, "rb") as f:
        expected = f.read()
    same = got[:len(expected)] == expected and not got[len(expected):].strip(b"\0")
    print("stream", "same" if same else "differs")


if __name__ == "__main__":
    if sys.argv[2:3] == ["--size"]:
        size(sys.argv[1])
    elif sys.argv[2:3] == ["--stream"]:
        stream(sys.argv[1], sys.argv[3])
    else:
        main(sys.argv[1])
