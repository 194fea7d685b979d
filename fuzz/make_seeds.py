#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into fuzz/corpus/<target>/.

The seeds are the rows of the tests' tables (number texts, FixedText cases,
settings file bytes, execute requests, layout elbows, sheet jobs), each in its target's
input format.
Run it again after a table gains rows; the files are committed.
"""
import hashlib
import struct
import sys
from fractions import Fraction
from pathlib import Path

CORPUS = Path(__file__).resolve().parent / "corpus"

def exact_decimal(value: Fraction) -> str:
    """All the digits of a value whose denominator is a power of two."""
    whole, rest = divmod(value.numerator, value.denominator)
    digits = ""
    while rest:
        rest *= 10
        digit, rest = divmod(rest, value.denominator)
        digits += str(digit)
    return str(whole) + ("." + digits if digits else "")


NUMBER_TEXTS = [
    # accepted
    "12", " 12 ", "+12", "1.2E1", "1.2e+1", "120e-1", "5.", ".5", ".", "+.", "5e", "5e+", "-5",
    "  -0.25  ", "0.1", "000200", "1e0499", "1e500", "1e-500", "1" + "0" * 308, "2" + "0" * 308,
    "-1.1e4932", "1.1e4932", "1e-400", "-1e-400", "4.9406564584124654e-324",
    "9007199254740993", "9007199254740993." + "0" * 200 + "1",
    "2.2250738585072014e-308", "1.7976931348623157e308", "1.18973149535723176502e4932",
    # exact ties between two doubles, written out in full: only all the digits decide
    exact_decimal(1 + Fraction(1, 2**53)), exact_decimal(Fraction(1, 2**1075)),
    exact_decimal(Fraction(1, 2**1075)) + "1", exact_decimal((2**53 + Fraction(1, 2)) * 2**971),
    # refused
    "", "   ", "-", "+ 1", "e5", "\t12", "12\t", "1.2.3", "1,5", "12 3", "12a", "0x10",
    "1e5000", "1e49999", "1e4999", "1.19e4932", "-2e4932",
]


def x87(value: Fraction) -> bytes:
    """The nearest 80-bit extended value (ties to even), as its 10 bytes."""
    sign = 0x8000 if value < 0 else 0
    value = abs(value)
    if value == 0:
        return struct.pack("<QH", 0, sign)
    e = value.numerator.bit_length() - value.denominator.bit_length()
    while Fraction(2) ** e > value:
        e -= 1
    while Fraction(2) ** (e + 1) <= value:
        e += 1
    # value = m × 2^(e − 63) with 2^63 <= m < 2^64, rounded to an integer m.
    e = max(e, -16382)  # below that the value is subnormal: the exponent stays
    scaled = value / Fraction(2) ** (e - 63)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    if m == 1 << 64:
        m >>= 1
        e += 1
    field = e + 16383 if m >> 63 else 0
    return struct.pack("<QH", m, sign | field)


def double(text: str) -> Fraction:
    return Fraction(float(text))


def fixed_seed(value: bytes, precision: int, decimals: int, comma: bool = False) -> bytes:
    return value + struct.pack("<hhB", precision, decimals, 1 if comma else 0)


INF = struct.pack("<QH", 1 << 63, 0x7FFF)
NAN = struct.pack("<QH", 3 << 62, 0x7FFF)
FIXED_CASES = [
    # (value, precision, decimals): long double literals exactly, doubles as doubles
    (x87(Fraction("123.456")), 9, 2), (x87(Fraction("0.125")), 9, 2), (x87(Fraction("-0.125")), 9, 2),
    (x87(double("2.675")), 9, 2), (x87(double("0.005")), 9, 2), (x87(Fraction("9.996")), 9, 2),
    (x87(Fraction("999.99996")), 10, 4), (x87(Fraction("12345678.9")), 9, 2), (x87(Fraction(0)), 9, 2),
    (struct.pack("<QH", 0, 0x8000), 9, 3), (x87(Fraction("-0.0004")), 9, 3), (x87(Fraction("-0.0005")), 9, 3),
    (x87(double("313.37390308")), 10, 4), (x87(double("-313.37390308")), 10, 4),
    (x87(Fraction("0.0000123")), 10, 4), (x87(Fraction(10) ** 9), 9, 2), (x87(Fraction(10) ** 9), 9, 3),
    (x87(Fraction("1234567891.5")), 9, 2), (x87(Fraction("999999999.996")), 9, 2),
    (x87(Fraction("999999999.4")), 9, 2), (x87(Fraction("-8.5e15")), 9, 3), (x87(Fraction(10) ** 300), 9, 2),
    (x87(Fraction("1.5") * Fraction(10) ** 4000), 9, 3), (INF, 9, 2), (INF[:9] + b"\xff", 9, 2), (NAN, 9, 2),
    (x87(Fraction("0.12499999999999999999")), 9, 2), (x87(Fraction("123456789012345678.5")), 18, 0),
    (x87(Fraction("123456789012345677.5")), 18, 0),
    # the contract's clamps
    (x87(Fraction(10) ** 300), 400, -5), (x87(Fraction("-1234.5")), 9, -3), (x87(Fraction(5)), 0, 2),
    (x87(Fraction("9.96")), 1, 2), (x87(Fraction("0.5")), 9, 32767), (x87(Fraction(10) ** 9), 9, 32767),
    (struct.pack("<QH", (1 << 64) - 1, 0x7FFE), 32767, 1), (struct.pack("<QH", 1, 0), 18, 5000),
]

SETTINGS_BYTES = [
    b"4133\r\n", b"4133\n", b"4133", b"12345678901234\r\n", b"", b"\r\n4133\r\n", b"1\r2\r\n", b"1\r\r\n",
    b"41\r", b"41\x1a33", b" \t4133 \r\n", b"\xef\xbb\xbf4133\r\n", b"\r" * 12 + b"12",
    b"\r" * 300 + b"4133\r\n", b"511\r\nanything else",
]

EXECUTE_REQUESTS = [
    # (D, Rsr, S, Beta, options: 1 the script, 2 the comma, above: the segments; settings file bytes)
    ("200", "300", "0.5", "60", 0, b""), ("200", "300", "0.5", "60", 1, b"4133\r\n"),
    ("530", "800", "3", "90", 1, b"4133\r\n"), ("530", "800", "3", "90", 1, b""),
    ("200.0", "300", "0.5", "60", 1, b"1"), ("200", "300", "0.5", "60", 1, b"\xef\xbb\xbf 41\t"),
    ("200", "300", "0,5", "60", 2, b""), ("100000000", "200000000", "1", "90", 1, b"0"),
    ("1e300", "1e300", "1", "60", 0, b""), ("1e154", "1e154", "1", "60", 1, b""),
    ("467", "2000", "1", "60", 0, b""), ("467", "2000.1", "1", "60", 0, b""),
    ("200", "300", "0.1", "60", 0, b""), ("200", "300", "0.09", "60", 0, b""), ("200", "300", "-5", "60", 0, b""),
    ("200", "300", ".", "60", 0, b""), ("200", "300", "0.5", "15", 0, b""), ("200", "300", "0.5", "90", 0, b""),
    ("200", "300", "0.5", "14.9", 0, b""), ("200", "300", "0.5", "90.1", 0, b""), (".", "300", "0.5", "60", 0, b""),
    ("-5", "300", "0.5", "60", 0, b""), ("20", "11", "1", "60", 1, b""), ("20", "10.9", "1", "60", 0, b""),
    ("200", "300", "0.05", "100", 0, b""), ("1", "1", "0.5", "100", 0, b""), ("abc", "1", "0.5", "60", 0, b""),
    ("200", "300", "abc", "100", 0, b""), ("", "300", "0.5", "60", 0, b""), ("200", "300", "0.5", " 6 0", 0, b""),
    ("200", "1e309", "0.5", "60", 0, b""), (" 12 ", "+12", "1.2E1", "60", 0, b""),
    ("0.1", "300", "0.5", "60", 0, b""), ("0.5", "300", "0.5", "60", 0, b""), ("1", "300", "0.5", "60", 0, b""),
    ("1.0000001", "300", "0.5", "60", 1, b""), ("x" * 40, "300", "0.5", "60", 1, b""),
    # other segment counts: (options >> 2) − 1 counts from 2
    ("200", "300", "0.5", "60", 1 | 1 << 2, b"4133"), ("200", "300", "0.5", "60", 1 | 11 << 2, b"4133"),
    ("1e154", "1e154", "1", "60", 11 << 2, b""),
]


# The layout tests' elbows: D RSR S BETA SEGMENTS SEAMS SEAM_ALLOWANCE JOINT_ALLOWANCE.
LAYOUT_ROWS = [
    "200 300 0.5 60 4 0 0 0", "2.1 10 1 60 4 0 5 5", "20 30 0.5 15 4 0 0 0", "40 60 5 45 5 1 0 0",
    "3000 4000 10 75 6 2 5 5", "50 60 1 90 12 0 5 5", "530 800 3 90 2 0 8 3", "530 800 3 90 5 0 5 0",
    "1020 1500 10 90 4 1 0 0", "100 200 1 90 12 2 0 0", "40000 60000 10 60 4 0 0 0",
]


# Command lines of the command line's tests, their arguments joined by NUL.
OPTION_LINES = [
    ["--", "200", "300", "0.5", "60"], ["--script", "--osmode", "4133", "--", "530", "800", "3", "90"],
    ["--osmode=-1", "--script", "200", "300", "0.5", "60"], ["--json", "--segments", "5", "--seams", "inner",
    "--seam-allowance", "5", "--joint-allowance=2.5", "530", "800", "3", "90"],
    ["--dxf", "--pdf", "--paper", "A3", "--svg", "530", "800", "3", "90"], ["--batch", "rows.csv", "--dxf"],
    ["--batch=-", "--seams=outer"], ["--help"], ["--version"], ["-h"], ["--paper", "A3", "200", "300", "0.5", "60"],
    ["--osmode", "--script"], ["--segments", "13", "--json", "1", "2", "3", "4"], ["--seam-allowance=-0", "--json",
    "1", "2", "3", "4"], ["--bogus\n\x1b[31m"], ["--script", "--segments", "5", "1", "2", "3", "4"],
    ["--batch", "a", "--script"], ["--paper=roll-914", "--pdf", "--", "-1", "2", "3", "4"],
    ["--dxf", "--common-cut", "--seams", "side", "530", "800", "3", "90"],
    ["--common-cut", "--json", "--sheet", "1500x6000", "1", "2", "3", "4"],
]

# Batch files: commas, semicolons with decimal commas, quotes, a mark, line ends, broken rows,
# the quantity column.
BATCH_FILES = [
    b"D,RSR,S,BETA\n200,300,0.5,60\n", b"D;RSR;S;BETA;N\r\n530;800;4,5;90;5\r\n",
    b"\xef\xbb\xbf200,300,0.5,60\n", b"200,300,0.5,60\r530,800,3,90\r",
    b"\"200\",\"300\", \"0.5\" ,\"60\"\n\"D,mm\",\"x\"\"y\"\n", b"2OO,300,0.5,60\n\t200,300,0.5,60\n",
    b"200,300,\"0.5,60\n1,2,3,4,5,6,7,8,9\n200,300,0.5,60,4,-0,3\n", b"200,300,\xc3\x28,60\n",
    b"D,RSR,S,BETA,SEGMENTS,SEAM_ALLOWANCE,JOINT_ALLOWANCE\n200,300,0.5,60\n\n530,800,3,90,5,5\r\n"
    b"200,300,0.05,60\n1,2\n200,300,0.5,60,13\n200,300,0.5,60,,,3\n",
    b"200," + b"x" * 300 + b",0.5,60\n",
    b"D,RSR,S,BETA,N,SA,JA,QUANTITY\n530,800,3,90,5,,,4\n200,300,0.5,60,4,0,0,0\n200,300,0.5,60,,,,1.5,1\n",
]


# The sheet tests' jobs: D RSR S BETA SEGMENTS WIDTH LENGTH GAP MARGIN
# QUANTITY MAX_PLATE TANGENT_IN TANGENT_OUT SEAM_ALLOWANCE MARKS (0 none,
# 1 ticks, 2 notches); the fuzzer folds QUANTITY to at most 16 segments.
SHEET_PLAN_ROWS = [
    "530 800 3 90 5 1500 6000 10 10 3 0 0 0 0 0",
    "200 300 1 60 4 1500 3000 10 10 1 0 0 0 0 0",
    "530 800 3 90 4 500 1800 6 10 4 0 0 0 0 0",
    "1020 1500 10 90 4 1500 3000 15 10 1 0 200 200 5 1",
    "1420 2000 12 60 4 1500 6000 10 10 1 745 0 0 0 2",
    "325 500 3 60 4 300 400 10 10 1 0 0 0 0 0",
    "100 150 1 60 3 0.001 0.001 10 10 1 0 0 0 0 0",
    "530 800 3 90 5 1500 6000 6.5 0.5 2 300 1000 0 10 2",
]


def write(target: str, seeds) -> None:
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for seed in seeds:
        (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)


def main() -> None:
    write("number_text", [b"p" + t.encode() for t in NUMBER_TEXTS] + [b"c1,5", b"c,", b"c1.5"])
    write("fixed_text", [fixed_seed(v, p, d) for v, p, d in FIXED_CASES]
          + [fixed_seed(x87(Fraction("123.456")), 9, 2, True)])
    write("settings_file", [b"\xff" + b for b in SETTINGS_BYTES] + [b"\x02" + b"4133\r\n", b"\x05" + b"12\r\r\n"])
    write("execute", ["\n".join([d, rsr, s, beta]).encode() + b"\n" + bytes([options]) + b"\n" + settings
                      for d, rsr, s, beta, options, settings in EXECUTE_REQUESTS])
    write("layout", [row.encode() + b"\n" for row in LAYOUT_ROWS])
    write("options", [b"\0".join(arg.encode() for arg in line) for line in OPTION_LINES])
    write("batch", BATCH_FILES)
    write("sheet_plan", [row.encode() + b"\n" for row in SHEET_PLAN_ROWS])


if __name__ == "__main__":
    # Another corpus folder may be given (the tests regenerate into a
    # scratch folder and compare with the committed seeds).
    if len(sys.argv) > 1:
        CORPUS = Path(sys.argv[1]).resolve()
    main()
