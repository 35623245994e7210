#!/usr/bin/python3
"""Checks the shipped menu font: side bearings that match the outlines, style
fields that agree with "Semi Bold Expanded", the names as they are, the
complete licence texts beside it, and that the generator gives these bytes.

    /usr/bin/python3 tests/font/check_vogie_font.py
"""

import subprocess
import sys
import tempfile
from pathlib import Path

from fontTools.ttLib import TTFont

ROOT = Path(__file__).resolve().parents[2]
FONT = ROOT / "resources" / "Vogie-SemiBoldExpanded.ttf"
LICENCE = ROOT / "resources" / "Vogie-SemiBoldExpanded-LICENSE.txt"
GENERATOR = ROOT / "tools" / "font" / "make_vogie_font.py"
SOURCE = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

NAMES = {
    1: "Vogie",
    2: "Semi Bold Expanded",
    3: "Vogie-SemiBoldExpanded;1.000",
    4: "Vogie Semi Bold Expanded",
    5: "Version 1.000; derived from DejaVu Sans Bold 2.37",
    6: "Vogie-SemiBoldExpanded",
    16: "Vogie",
    17: "Semi Bold Expanded",
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def check_side_bearings(font):
    glyf, hmtx = font["glyf"], font["hmtx"]
    wrong = []
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        if glyph.numberOfContours == 0:
            continue
        # From the outline itself, composites through their components.
        coordinates, _, _ = glyph.getCoordinates(glyf)
        left = min(x for x, _ in coordinates)
        if hmtx[name][1] != left:
            wrong.append(f"{name} (lsb {hmtx[name][1]}, outline starts at {left})")
    check(not wrong, f"{len(wrong)} glyphs whose left side bearing is not their outline's left edge: " + ", ".join(wrong[:10]))


def check_style(font):
    os2, head = font["OS/2"], font["head"]
    check(os2.usWeightClass == 600, f"weight class {os2.usWeightClass}, not 600 (semi bold)")
    check(os2.usWidthClass == 7, f"width class {os2.usWidthClass}, not 7 (expanded)")
    check(os2.fsSelection & 0x01 == 0, "fsSelection says italic")
    check(os2.fsSelection & 0x20 == 0, "fsSelection says bold")
    check(os2.fsSelection & 0x40 == 0, "fsSelection says regular")
    check(head.macStyle & 0x01 == 0, "macStyle says bold")
    check(head.macStyle & 0x02 == 0, "macStyle says italic")
    check(head.macStyle & 0x20 == 0, "macStyle says condensed")
    check(head.macStyle & 0x40 != 0, "macStyle does not say extended")
    check(os2.panose.bWeight == 7, f"PANOSE weight {os2.panose.bWeight}, not 7 (demi)")
    check(os2.panose.bProportion == 5, f"PANOSE proportion {os2.panose.bProportion}, not 5 (extended)")


def check_names(font):
    name = font["name"]
    for name_id, text in NAMES.items():
        for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
            record = name.getName(name_id, platform, encoding, language)
            check(record is not None and record.toUnicode() == text,
                  f"name {name_id} ({platform}/{encoding}/{language:#x}) is {record and record.toUnicode()!r}, not {text!r}")


def check_licence():
    text = LICENCE.read_text(encoding="utf-8")
    for heading in ("Bitstream Vera Fonts Copyright", "Arev Fonts Copyright"):
        check(heading in text, f"the licence file lacks the {heading} text")
    if SOURCE.exists():
        notice = TTFont(SOURCE)["name"].getDebugName(13).replace("\r\n", "\n").rstrip()
        check(notice in text, "the licence file lacks part of the source font's licence notice")


def check_generated():
    if not SOURCE.exists():
        print(f"{SOURCE} is not installed: not regenerating")
        return
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / FONT.name
        subprocess.run([sys.executable, str(GENERATOR), str(SOURCE), str(output)], check=True, stdout=subprocess.DEVNULL)
        check(output.read_bytes() == FONT.read_bytes(), "the generator gives other bytes than the shipped font")
        licence = output.with_name(LICENCE.name)
        check(licence.exists() and licence.read_bytes() == LICENCE.read_bytes(),
              "the generator gives another licence file than the shipped one")


def main():
    font = TTFont(FONT)
    check_side_bearings(font)
    check_style(font)
    check_names(font)
    check_licence()
    check_generated()
    for failure in failures:
        print("FAIL:", failure)
    print(f"{FONT.name}: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
