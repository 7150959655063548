#!/usr/bin/python3
"""Writes the two announcer workbooks the meet manager fills for an event, into the folder
given (the demo competition's by default):

  Announcer_Sheet60.xls          events under the 2022-2025 scoring system
  Announcer_Sheet_3Panel40.xls   events under the 3-panel system

The meet manager writes the event title into A1, the welcome lines into B4 to B7, the judges
of each panel into rows 11 to 15 of columns B, E and H with the alternates in row 16 (the
2022 sheet: the synchronization judges in H11 to H13, their alternate, the DTC and DATC 1 to 3
in H14 to H18), the officials into C20 to C25 and the jury into F22 to F25; the 3-panel sheet
takes its panel titles in A10, D10 and G10. Everything else is the sheet's own: labels, looks,
merges and the formulas that read what the meet manager wrote.

Run with the system's Python (python3-xlwt).
"""

import os
import sys

import xlwt

TITLE = xlwt.easyxf("font: name Arial, height 320, bold on; align: horiz center, vert center")
SUBTITLE = xlwt.easyxf("font: name Arial, height 200, italic on; align: horiz center")
LINE = xlwt.easyxf("font: name Arial, height 240; align: wrap on, vert center")
HEADING = xlwt.easyxf("font: name Arial, height 220, bold on; "
                      "pattern: pattern solid, fore_colour gray25; align: horiz center")
LABEL = xlwt.easyxf("font: name Arial, height 200, bold on; align: horiz right")
NAME = xlwt.easyxf("font: name Arial, height 220; borders: bottom thin")
SCRIPT = xlwt.easyxf("font: name Arial, height 220, italic on; align: wrap on")


def announcer_sheet(book, three_panel):
    sheet = book.add_sheet("Announcer")
    for col, width in enumerate([12, 26, 4, 12, 26, 4, 14, 26]):
        sheet.col(col).width = width * 256
    sheet.write_merge(0, 0, 0, 7, "Event", TITLE)
    sheet.row(0).height_mismatch = True
    sheet.row(0).height = 600
    sheet.write_merge(1, 1, 0, 7, "Announcer Script / Scénario pour l'annonceur", SUBTITLE)
    for row in range(3, 7):
        sheet.write_merge(row, row, 1, 7, None, LINE)
    sheet.write_merge(8, 8, 0, 7, "Panels of Judges / Panels des juges", HEADING)

    if three_panel:
        panels = [(0, "Execution "), (3, "Artistic Impression "), (6, "Difficulty ")]
    else:
        panels = [(0, "Elements"), (3, "Artistic Impression"), (6, "Synchronization")]
    for col, title in panels:
        sheet.write_merge(9, 9, col, col + 1, title, HEADING)
    for col in (0, 3):
        for k in range(1, 6):
            sheet.write(9 + k, col, "J%d" % k, LABEL)
            sheet.write(9 + k, col + 1, None, NAME)
        sheet.write(15, col, "Alternate", LABEL)
        sheet.write(15, col + 1, None, NAME)
    if three_panel:
        labels = ["J1", "J2", "J3", "J4", "J5", "Alternate"]
    else:
        labels = ["STC 1", "STC 2", "STC 3", "STC Alt.", "DTC", "DATC 1", "DATC 2", "DATC 3"]
    for n, label in enumerate(labels):
        sheet.write(10 + n, 6, label, LABEL)
        sheet.write(10 + n, 7, None, NAME)

    sheet.write_merge(18, 18, 0, 2, "Officials / Officiels", HEADING)
    sheet.write_merge(18, 18, 3, 5, "Jury of Appeal / Jury d'appel", HEADING)
    officials = ["Referee", "Assistant Referee", "Assistant Referee 2", "Chief Judge",
                 "Chief Recorder", "Assistant Recorder"]
    for n, label in enumerate(officials):
        sheet.write_merge(19 + n, 19 + n, 0, 1, label, LABEL)
        sheet.write(19 + n, 2, None, NAME)
    for n in range(4):
        sheet.write_merge(21 + n, 21 + n, 3, 4, "Jury %d" % (n + 1), LABEL)
        sheet.write(21 + n, 5, None, NAME)

    # What the announcer reads out, from the names the meet manager wrote.
    sheet.write_merge(26, 26, 0, 7, xlwt.Formula('"Your referee today is "&C20'), SCRIPT)
    sheet.write_merge(27, 27, 0, 7, xlwt.Formula(
        '"Judging the execution: "&B11&", "&B12&", "&B13&", "&B14&" and "&B15'), SCRIPT)
    sheet.write(29, 0, "Judges", LABEL)
    sheet.write(29, 1, xlwt.Formula("COUNTA(B11:B15,E11:E15,H11:H15)"), NAME)
    return sheet


def notes_sheet(book):
    sheet = book.add_sheet("Timing")
    sheet.write(0, 0, "Walk-on (s)", LABEL)
    sheet.write(0, 1, 10)
    sheet.write(1, 0, "Routine (s)", LABEL)
    sheet.write(1, 1, 180)
    sheet.write(2, 0, "Scores (s)", LABEL)
    sheet.write(2, 1, 45)
    sheet.write(3, 0, "Total (s)", LABEL)
    sheet.write(3, 1, xlwt.Formula("SUM(B1:B3)"))


def write(folder, name, three_panel):
    book = xlwt.Workbook(encoding="utf-8")
    announcer_sheet(book, three_panel)
    notes_sheet(book)
    book.save(os.path.join(folder, name))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "demo")
    write(folder, "Announcer_Sheet60.xls", False)
    write(folder, "Announcer_Sheet_3Panel40.xls", True)


if __name__ == "__main__":
    main()
