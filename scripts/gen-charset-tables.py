#!/usr/bin/env python3
"""Regenerates the single-byte charset tables in Framework/CZxCharsetTables.cpp.

Most tables come from the system's iconv (glibc) or ICU's uconv; GEOSTD8, Kamenicky and SWE7
are written out below from their published definitions. Each table maps a byte to its UTF-16
unit; byte 0 and bytes without a character hold 0. Run from the repository root; the block
between the GENERATED markers of the .cpp file is replaced.
"""
import subprocess
import sys

TARGET = "Framework/CZxCharsetTables.cpp"
BEGIN = "// --- BEGIN GENERATED TABLES (scripts/gen-charset-tables.py)\n"
END = "// --- END GENERATED TABLES\n"


def decode_byte(tool, charset, b):
    if tool == "iconv":
        args = ["iconv", "-f", charset, "-t", "UTF-16LE"]
    else:
        args = ["uconv", "--callback", "stop", "-f", charset, "-t", "UTF-16LE"]
    run = subprocess.run(args, input=bytes([b]), capture_output=True)
    if run.returncode != 0 or len(run.stdout) != 2:
        return 0
    return int.from_bytes(run.stdout, "little")


def converted(charset, tool="iconv"):
    return [0] + [decode_byte(tool, charset, b) for b in range(1, 256)]


def ascii_only():
    return [b if b < 0x7F else 0 for b in range(256)]


def patched(table, changes):
    table = list(table)
    for b, unit in changes.items():
        table[b] = unit
    return table


def undefined(*codes):
    return {b: 0 for b in codes}


def geostd8():
    # Georgian standard 8-bit: the Windows punctuation it keeps, Latin-1 0xA0-0xBF, the
    # Georgian letters (with the archaic ones where GEORGIAN-PS has them) and No. at 0xFD.
    table = ascii_only()
    table[0x7F] = 0x7F
    punctuation = {0x80: 0x20AC, 0x82: 0x201A, 0x84: 0x201E, 0x85: 0x2026, 0x86: 0x2020,
                   0x87: 0x2021, 0x89: 0x2030, 0x8B: 0x2039, 0x91: 0x2018, 0x92: 0x2019,
                   0x93: 0x201C, 0x94: 0x201D, 0x95: 0x2022, 0x96: 0x2013, 0x97: 0x2014,
                   0x9B: 0x203A}
    table = patched(table, punctuation)
    for b in range(0xA0, 0xC0):
        table[b] = b
    georgian = converted("GEORGIAN-PS")
    for b in range(0xC0, 0xE6):
        table[b] = georgian[b]
    table[0xFD] = 0x2116
    return table


def keybcs2():
    # Kamenicky: Czech and Slovak letters in 0x80-0xAF, the rest of the upper half as CP437.
    letters = [0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D,
               0x011B, 0x011A, 0x0139, 0x00CD, 0x013E, 0x013A, 0x00C4, 0x00C1,
               0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA,
               0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165,
               0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4,
               0x0161, 0x0159, 0x0155, 0x0154, 0x00BC, 0x00A7, 0x00AB, 0x00BB]
    table = converted("IBM437")
    table[0x80:0xB0] = letters
    return table


def swe7():
    # Swedish 7-bit: ASCII with the national letters in place of @ [ \ ] ^ ` { | } ~.
    return patched(ascii_only(), {0x40: 0x00C9, 0x5B: 0x00C4, 0x5C: 0x00D6, 0x5D: 0x00C5,
                                  0x5E: 0x00DC, 0x60: 0x00E9, 0x7B: 0x00E4, 0x7C: 0x00F6,
                                  0x7D: 0x00E5, 0x7E: 0x00FC})


# (array name, charset codes, description, table); the first is also every unlisted code's.
TABLES = [
    ("s_latin1", [0, 1, 2], "ISO 8859-1", lambda: converted("ISO-8859-1")),
    ("s_latin2", [3], "ISO 8859-2", lambda: converted("ISO-8859-2")),
    ("s_latin5", [4], "ISO 8859-9", lambda: converted("ISO-8859-9")),
    ("s_latin7", [5], "ISO 8859-13", lambda: converted("ISO-8859-13")),
    ("s_armscii8", [6], "ARMSCII-8", lambda: converted("ARMSCII-8")),
    ("s_ascii", [7], "US-ASCII, 0x01-0x7E only", ascii_only),
    ("s_cp1250", [8], "Windows-1250", lambda: converted("CP1250")),
    ("s_cp1251", [9], "Windows-1251 without 0x88",
     lambda: patched(converted("CP1251"), undefined(0x88))),
    ("s_cp1256", [10], "Windows-1256 without 0x8A, 0x8F, 0x98, 0x9A, 0x9F, 0xAA, 0xC0 and 0xFF",
     lambda: patched(converted("CP1256"), undefined(0x8A, 0x8F, 0x98, 0x9A, 0x9F, 0xAA, 0xC0, 0xFF))),
    ("s_cp1257", [11], "Windows-1257", lambda: converted("CP1257")),
    ("s_cp850", [12], "IBM 850", lambda: converted("IBM850")),
    ("s_cp852", [13], "IBM 852", lambda: converted("IBM852")),
    ("s_cp866", [14], "IBM 866 with 0xFC superscript n and 0xFD superscript two",
     lambda: patched(converted("IBM866"), {0xFC: 0x207F, 0xFD: 0x00B2})),
    ("s_dec8", [15], "DEC Multinational", lambda: converted("DEC-MCS")),
    ("s_geostd8", [16], "GEOSTD8 (Georgian)", geostd8),
    ("s_greek", [17], "ISO 8859-7 with modifier-letter apostrophes, without 0xA4, 0xA5 and 0xAA",
     lambda: patched(converted("ISO-8859-7"), {0xA1: 0x02BD, 0xA2: 0x02BC, 0xA4: 0, 0xA5: 0, 0xAA: 0})),
    ("s_hebrew", [18], "ISO 8859-8 with 0xAF overline and no direction marks",
     lambda: patched(converted("ISO-8859-8"), {0xAF: 0x203E, 0xFD: 0, 0xFE: 0})),
    ("s_hproman8", [19], "HP Roman-8", lambda: converted("HP-ROMAN8")),
    ("s_keybcs2", [20], "Kamenicky (KEYBCS2)", keybcs2),
    ("s_koi8r", [21, 22], "KOI8-R", lambda: converted("KOI8-R")),
    ("s_macce", [23], "Mac OS Central European", lambda: converted("x-mac-centraleurope", "uconv")),
    ("s_macroman", [24], "Mac OS Roman", lambda: converted("macintosh", "uconv")),
    ("s_swe7", [25], "SWE7 (Swedish 7-bit)", swe7),
    ("s_tis620", [26], "Windows-874 (Thai) without 0x7F, 0x80, 0x85, 0x91-0x97 and 0xA0",
     lambda: patched(converted("CP874"), undefined(0x7F, 0x80, 0x85, *range(0x91, 0x98), 0xA0))),
]
OWN_LOW_HALF = {"s_ascii", "s_swe7", "s_tis620"}


def render(name, codes, description, table):
    assert len(table) == 256 and table[0] == 0, name
    if name not in OWN_LOW_HALF:
        assert table[1:0x80] == list(range(1, 0x80)), name
    lines = ["// %s (code %s)" % (description, ", ".join(str(c) for c in codes)),
             "constexpr char16_t %s[256] = {" % name]
    for row in range(0, 256, 16):
        lines.append("    " + ", ".join("0x%04X" % u for u in table[row:row + 16]) + ",")
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    blocks = [render(name, codes, description, build()) for name, codes, description, build in TABLES]
    by_code = {code: name for name, codes, _, _ in TABLES for code in codes}
    index = ["// Table of each charset code that has one of its own, by code.",
             "constexpr const char16_t* s_tablesByCode[] = {"]
    index += ["    %s,    // %d" % (by_code[code], code) for code in range(max(by_code) + 1)]
    index.append("};")
    generated = BEGIN + "\n".join(blocks) + "\n" + "\n".join(index) + "\n" + END
    with open(TARGET, encoding="utf-8") as source:
        text = source.read()
    start, stop = text.index(BEGIN), text.index(END) + len(END)
    with open(TARGET, "w", encoding="utf-8") as source:
        source.write(text[:start] + generated + text[stop:])


if __name__ == "__main__":
    sys.exit(main())
