"""Prints the texts of a web page as a browser's parser finds them: each table cell's text on a
line of its own, then every other text. The page is read as windows-1252, as it declares."""

import sys
from html.parser import HTMLParser


class Cells(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.cell = None
        self.texts = []

    def handle_starttag(self, tag, attrs):
        if tag == "td":
            self.cell = ""

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None:
            self.texts.append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        elif data.strip():
            self.texts.append(data.strip())


parser = Cells()
with open(sys.argv[1], "rb") as page:
    parser.feed(page.read().decode("cp1252"))
parser.close()
for text in parser.texts:
    print(text)
