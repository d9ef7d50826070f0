#!/usr/bin/env python3
"""Writes a small printer capability file with struct alone, as an independent
check of the reader: python3 write_capability_file.py <output>"""
import struct
import sys


def wide(text, units):
    data = text.encode("utf-16-le")
    return data + b"\0" * (2 * units - len(data))


def record_identity():
    r = bytearray(256)
    struct.pack_into("<I", r, 0, 31)
    r[4:84] = wide("MFG:Py;MDL:Struct;", 40)
    r[92:92 + 9] = b"Py Writer"
    r[132:212] = wide("Struct Model", 40)
    r[212:256] = wide("PY.HLP", 22)
    return bytes(r)


def record_escapes():
    r = bytearray(2208)
    for k, data in ((0, b"\x1bE"), (54, b"\x1b%-12345X")):
        struct.pack_into("<H", r, 4 + 40 * k, len(data))
        r[6 + 40 * k:6 + 40 * k + len(data)] = data
    return bytes(r)


def record_paper():
    r = bytearray(80)
    struct.pack_into("<HHHHH", r, 0, 0x0001, 0, 5, 0, 1005)
    struct.pack_into("<H", r, 10, 0x4000)
    struct.pack_into("<hh", r, 12, 2550, 4200)
    struct.pack_into("<hhhh", r, 24, 75, 75, 30, 150)
    struct.pack_into("<hh", r, 32, 0, 270)
    struct.pack_into("<H", r, 36, 6)
    r[38:44] = b"\x1b&l3A"[:5] + b"X"
    return bytes(r)


def record_media():
    r = bytearray(112)
    struct.pack_into("<HH", r, 0, 7, 0x0002)
    r[6] = 0x18
    struct.pack_into("<H", r, 8, 2)
    struct.pack_into("<H", r, 12, 2007)
    struct.pack_into("<6H", r, 14, 300, 300, 600, 300, 1200, 600)
    struct.pack_into("<H", r, 26, 3)
    r[28:31] = b"\x1b&l"
    return bytes(r)


def record_print_mode():
    r = bytearray(130)
    struct.pack_into("<4H", r, 0, 7, 0xFFFF, 0xFFFF, 0xFFFF)
    m = 8
    struct.pack_into("<HHHHHHHh", r, m, 3, 0x0008, 600, 600, 600, 600, 1, 0)
    struct.pack_into("<ii", r, m + 18, 3, 2)
    # dye 1 (the first colour): 8 bytes from offset 26 + 8, bits per pixel at 74 + 1
    struct.pack_into("<HHI", r, m + 34, 600, 600, 16)
    r[m + 75] = 2
    struct.pack_into("<HH", r, m + 96, 4, 1)
    return bytes(r)


def main():
    records = {
        1: record_escapes(),
        2: record_identity(),
        3: struct.pack("<HHI4HH2x", 0, 4, 4, 600, 2400, 900, 6000, 1),
        4: struct.pack("<10I", 1, 2, 0x10, 0x1F, 0x40, 5, 6, 1, 8, 9),
        5: record_paper(),
        6: record_media(),
        8: record_print_mode(),
        13: struct.pack("<6H", 1, 0, 1, 0, 1, 0),
    }
    header = b"mdg\0" + struct.pack("<HH", 1, len(records))
    offset = len(header) + 12 * len(records)
    directory = b""
    body = b""
    for number in sorted(records):
        data = records[number]
        directory += struct.pack("<HHII", number, 0, offset, len(data))
        offset += len(data)
        body += data
    with open(sys.argv[1], "wb") as out:
        out.write(header + directory + body)


if __name__ == "__main__":
    main()
