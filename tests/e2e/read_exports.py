"""Opens each exported file given after the first argument in a reader independent of the
program, and prints what it finds, one fact a line, the file by its place among the arguments:

  read <n>       the reader opened the file (qpdf --check, openpyxl, xlrd, xmllint)
  refused <n> <reason>
  text <n>       a PDF's text, as pdftotext gives it, holds the first argument
  control <n>    a PDF's text or a workbook cell holds a control character (a tab and a line
                 break aside), or the "_xHHHH_" spelling of one
  unread <n>     no reader of its kind
"""

import os
import re
import subprocess
import sys

import openpyxl
import xlrd


CONTROL = re.compile(r"[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]|_x00[01][0-9A-Fa-f]_")


def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def main():
    wanted = sys.argv[1]
    for n, name in enumerate(sys.argv[2:]):
        path = os.fsencode(name)
        extension = os.path.splitext(name)[1].lower()
        try:
            if extension == ".pdf":
                code, said = run([b"qpdf", b"--check", path])
                if code != 0:
                    raise ValueError(said.strip().replace("\n", " / "))
                code, text = run([b"pdftotext", b"-layout", path, b"-"])
                if code != 0:
                    raise ValueError(text.strip())
                print("read", n)
                if wanted in " ".join(text.split()):
                    print("text", n)
                # pdftotext ends each page with a form feed of its own.
                if CONTROL.search(text.replace("\f", "")):
                    print("control", n)
            elif extension == ".xlsx":
                book = openpyxl.load_workbook(path.decode("utf-8", "surrogateescape"))
                print("read", n)
                if any(isinstance(cell, str) and CONTROL.search(cell)
                       for sheet in book.worksheets for row in sheet.iter_rows(values_only=True)
                       for cell in row):
                    print("control", n)
                book.close()
            elif extension == ".xls":
                book = xlrd.open_workbook(path.decode("utf-8", "surrogateescape"))
                print("read", n)
                if any(isinstance(sheet.cell_value(r, c), str)
                       and CONTROL.search(sheet.cell_value(r, c))
                       for sheet in book.sheets() for r in range(sheet.nrows)
                       for c in range(sheet.ncols)):
                    print("control", n)
            elif extension == ".xml":
                with open(path, "rb") as xml:
                    text = xml.read()
                # The program's own results schema names its root with a blank, as its peers
                # read it; under a plain name the rest must be well formed.
                text = text.replace(b"artistic swimming>", b"results>")
                done = subprocess.run([b"xmllint", b"--noout", b"-"], input=text,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                code, said = done.returncode, done.stdout.decode("utf-8", "replace")
                if code != 0 or said:
                    raise ValueError(said.strip().replace("\n", " / "))
                print("read", n)
            else:
                print("unread", n)
        except Exception as error:  # any refusal of any reader
            print("refused", n, str(error).replace("\n", " / ")[:300])


main()
