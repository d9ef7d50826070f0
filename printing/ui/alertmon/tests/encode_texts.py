"""Oracle for the code page tests: prints string <id> of a resource script
encoded with Python's codec, cut to at most 254 bytes at a character
boundary, as hex. Usage: encode_texts.py <script> <id> <codec>"""
import re
import sys

script, wanted, codec = sys.argv[1], int(sys.argv[2]), sys.argv[3]
for line in open(script, encoding="utf-8"):
    m = re.match(r'\s*(\d+)\s+"(.*)"\s*$', line)
    if m and int(m.group(1)) == wanted:
        out = b""
        for ch in m.group(2):
            b = ch.encode(codec, errors="replace")
            if len(out) + len(b) > 254:
                break
            out += b
        print(out.hex().upper())
        break
