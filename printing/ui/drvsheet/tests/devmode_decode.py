#!/usr/bin/env python3
"""Prints the fields of a driver devmode file, one "name=value" a line.

The layout is the driver's NTDEVMODE: the 220-byte public DEVMODEW and the
1132-byte private part, little-endian.
"""
import struct
import sys

PUBLIC = [  # (name, offset, format)
    ("dmSpecVersion", 64, "<H"), ("dmDriverVersion", 66, "<H"), ("dmSize", 68, "<H"),
    ("dmDriverExtra", 70, "<H"), ("dmFields", 72, "<I"), ("dmOrientation", 76, "<h"),
    ("dmPaperSize", 78, "<h"), ("dmPaperLength", 80, "<h"), ("dmPaperWidth", 82, "<h"),
    ("dmScale", 84, "<h"), ("dmCopies", 86, "<h"), ("dmDefaultSource", 88, "<h"),
    ("dmPrintQuality", 90, "<h"), ("dmColor", 92, "<h"), ("dmDuplex", 94, "<h"),
    ("dmYResolution", 96, "<h"), ("dmTTOption", 98, "<h"), ("dmCollate", 100, "<h"),
    ("dmICMMethod", 188, "<I"), ("dmICMIntent", 192, "<I"), ("dmMediaType", 196, "<I"),
    ("dmDitherType", 200, "<I"),
]
PRIVATE = [
    ("signature", 220, "<I"), ("customInInches", 738, "<H"), ("qualityType", 740, "<H"),
    ("mediaType", 742, "<H"), ("manualColor", 744, "<H"), ("colorSettingA", 746, "<H"),
    ("grayscale", 748, "<H"), ("colorLevel", 750, "<H"), ("paperSource", 752, "<H"),
    ("colorSettingB", 754, "<I"), ("reverseOrder", 758, "<I"), ("mirror", 762, "<I"),
    ("banner", 766, "<H"), ("paperOption", 768, "<H"), ("xResolution", 770, "<H"),
    ("yResolution", 772, "<H"), ("printableWidthMm", 774, "<H"), ("printableLengthMm", 776, "<H"),
    ("printableWidth", 778, "<H"), ("printableLength", 780, "<H"), ("customWidth", 782, "<H"),
    ("customLength", 784, "<H"), ("leftMargin", 786, "<H"), ("topMargin", 788, "<H"),
    ("paperWidth", 790, "<H"), ("paperLength", 792, "<H"), ("userModeText", 794, "<I"),
    ("pagesPerSheet", 798, "<H"), ("posterTiles", 800, "<H"), ("viewGrow", 802, "<H"),
    ("leftToRight", 804, "<I"), ("topToBottom", 808, "<I"), ("acrossFirst", 812, "<I"),
    ("drawBorders", 816, "<I"), ("layoutOption", 820, "<I"), ("posterMarks", 824, "<I"),
    ("viewGrowByPercent", 828, "<I"), ("viewGrowPercent", 832, "<H"), ("viewGrowPaper", 834, "<h"),
    ("endSignature", 1348, "<I"),
]


def text(data, offset, units):
    raw = data[offset:offset + 2 * units].decode("utf-16-le", "replace")
    return raw.split("\0", 1)[0]


def main():
    data = open(sys.argv[1], "rb").read()
    fields = PUBLIC + (PRIVATE if len(data) >= 1352 else [])
    print("length=%d" % len(data))
    print("dmDeviceName=%s" % text(data, 0, 32))
    for name, offset, form in fields:
        print("%s=%d" % (name, struct.unpack_from(form, data, offset)[0]))
    if len(data) >= 1352:
        print("printerName=%s" % text(data, 224, 257))


if __name__ == "__main__":
    main()
