#!/usr/bin/env python3
"""Draws the customization tree's item images, 16x16 PNGs numbered as the tree's image numbers:
0 database, 1 tables, 2 table, 3 fields, 4 field, 5 indexes, 6 index, 7 primary key,
8 foreign keys, 9 foreign key; the same plus 10 with the error mark, plus 20 with the warning
mark. Run once from the repository root; the PNGs are committed."""
import os
import struct
import zlib

SIZE = 16
OUT = os.path.join(os.path.dirname(__file__), '..', 'Orvane', 'resources', 'tree')


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def png(self, path):
        raw = b''.join(b'\0' + b''.join(struct.pack('4B', *p) for p in row) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n')
            f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)))
            f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
            f.write(chunk(b'IEND', b''))


DARK = (40, 40, 60, 255)
WHITE = (255, 255, 255, 255)
BLUE = (60, 110, 200, 255)
LIGHT = (200, 220, 250, 255)
GREEN = (50, 150, 70, 255)
PURPLE = (130, 70, 170, 255)
GOLD = (215, 160, 20, 255)
TEAL = (20, 140, 150, 255)
FOLDER = (235, 190, 70, 255)
FOLDER_DARK = (170, 125, 30, 255)
RED = (210, 30, 30, 255)
YELLOW = (250, 205, 20, 255)


def database(c):
    c.fill(3, 3, 12, 13, BLUE)
    for x0, x1, y in ((4, 11, 2), (4, 11, 14)):
        c.fill(x0, y, x1, y, BLUE)
    c.fill(4, 3, 11, 4, LIGHT)
    c.fill(3, 8, 12, 8, LIGHT)


def table(c, x=2, y=3, w=12, h=10):
    c.fill(x, y, x + w - 1, y + h - 1, WHITE)
    c.frame(x, y, x + w - 1, y + h - 1, DARK)
    c.fill(x + 1, y + 1, x + w - 2, y + 2, BLUE)
    for yy in range(y + 5, y + h - 1, 3):
        c.fill(x + 1, yy, x + w - 2, yy, LIGHT)
    c.fill(x + w // 2, y + 3, x + w // 2, y + h - 2, LIGHT)


def field(c, x=5, y=2):
    c.fill(x, y, x + 5, y + 11, WHITE)
    c.frame(x, y, x + 5, y + 11, DARK)
    c.fill(x + 1, y + 1, x + 4, y + 2, GREEN)
    for yy in (y + 5, y + 8):
        c.fill(x + 1, yy, x + 4, yy, GREEN)


def index(c, x=3, y=3):
    for i, h in enumerate((3, 6, 9)):
        c.fill(x + i * 4, y + 10 - h, x + i * 4 + 2, y + 9, PURPLE)


def primary_key(c):
    c.disc(5, 5, 3, GOLD)
    c.put(5, 5, WHITE)
    c.fill(7, 7, 13, 8, GOLD)
    c.fill(11, 9, 11, 10, GOLD)
    c.fill(13, 9, 13, 11, GOLD)


def foreign_key(c):
    # An arrow into the referenced table.
    c.fill(1, 7, 8, 8, TEAL)
    for d in range(4):
        c.fill(8 + d, 4 + d, 8 + d, 11 - d, TEAL)
    c.frame(12, 3, 14, 12, DARK)
    c.fill(13, 4, 13, 11, LIGHT)


def folder(c, glyph):
    c.fill(1, 3, 6, 4, FOLDER_DARK)
    c.fill(1, 5, 14, 13, FOLDER)
    c.frame(1, 5, 14, 13, FOLDER_DARK)
    glyph(c)


def tables_glyph(c):
    table(c, 5, 7, 7, 5)


def fields_glyph(c):
    for x in (5, 8, 11):
        c.fill(x, 7, x + 1, 11, GREEN)


def indexes_glyph(c):
    for i, h in enumerate((2, 3, 5)):
        c.fill(5 + i * 3, 12 - h, 6 + i * 3, 11, PURPLE)


def keys_glyph(c):
    c.fill(4, 9, 8, 9, TEAL)
    for d in range(3):
        c.fill(8 + d, 7 + d, 8 + d, 11 - d, TEAL)
    c.fill(11, 7, 12, 11, DARK)


DRAW = [
    database,
    lambda c: folder(c, tables_glyph),
    table,
    lambda c: folder(c, fields_glyph),
    field,
    lambda c: folder(c, indexes_glyph),
    index,
    primary_key,
    lambda c: folder(c, keys_glyph),
    foreign_key,
]


def error_mark(c):
    # A red square with rounded corners and a white cross, in the lower right corner.
    c.fill(8, 7, 14, 15, RED)
    c.fill(7, 8, 15, 14, RED)
    for d in range(5):
        c.fill(9 + d, 9 + d, 10 + d, 9 + d, WHITE)
        c.fill(12 - d, 9 + d, 13 - d, 9 + d, WHITE)


def warning_mark(c):
    for row in range(8):
        half = row // 2 + 1
        c.fill(12 - half, 8 + row, 11 + half, 8 + row, YELLOW)
    c.fill(7, 15, 15, 15, DARK)
    c.fill(11, 10, 12, 12, DARK)
    c.fill(11, 14, 12, 14, DARK)


def main():
    os.makedirs(OUT, exist_ok=True)
    for offset, mark in ((0, None), (10, error_mark), (20, warning_mark)):
        for number, draw in enumerate(DRAW):
            canvas = Canvas()
            draw(canvas)
            if mark:
                mark(canvas)
            canvas.png(os.path.join(OUT, '%d.png' % (number + offset)))


if __name__ == '__main__':
    main()
