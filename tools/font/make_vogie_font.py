#!/usr/bin/python3
"""Builds resources/Vogie-SemiBoldExpanded.ttf, the menu font of the plug-in.

The font is DejaVu Sans Bold (Debian's fonts-dejavu-core), subset to the
scripts a preset name is likely to use, with every glyph widened and the
family renamed: the Bitstream Vera licence allows modified versions only
under a name without "Bitstream" or "Vera". Run with Debian's python3
(python3-fonttools):

    /usr/bin/python3 tools/font/make_vogie_font.py [source.ttf] [output.ttf]

It also writes the licence texts of the source fonts beside the output
(Vogie-SemiBoldExpanded-LICENSE.txt). The same source gives the same bytes.
"""

import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

WIDEN = 1.12  # horizontal scale of every outline, advance and kerning value
USE_MY_METRICS = 0x0200  # composite component flag

FAMILY = "Vogie"
STYLE = "Semi Bold Expanded"
POSTSCRIPT_NAME = "Vogie-SemiBoldExpanded"
VERSION = "Version 1.000; derived from DejaVu Sans Bold 2.37"

# Basic Latin, Latin-1, Latin Extended-A/B, Greek, Cyrillic, general
# punctuation, currency, letter-like symbols, arrows and a few geometric shapes.
UNICODES = [
    *range(0x0020, 0x007F), *range(0x00A0, 0x0250), *range(0x0370, 0x0400),
    *range(0x0400, 0x0460), *range(0x2000, 0x2070), *range(0x20A0, 0x20C0),
    *range(0x2100, 0x2150), *range(0x2190, 0x2200), *range(0x25A0, 0x25D0),
]

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
DEFAULT_OUTPUT = ROOT / "resources" / "Vogie-SemiBoldExpanded.ttf"


def scaled(value):
    return int(round(value * WIDEN))


def subset_font(font):
    options = subset.Options()
    options.hinting = False  # the instructions do not survive a horizontal stretch
    options.layout_features = ["kern", "liga", "ccmp", "locl", "mark", "mkmk"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.legacy_kern = True  # JUCE kerns from the kern table
    options.drop_tables += ["FFTM", "hdmx", "LTSH", "VDMX"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=UNICODES)
    subsetter.subset(font)


def widen_glyphs(font):
    glyf = font["glyf"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        if glyph.isComposite():
            for component in glyph.components:
                component.x = scaled(component.x)
                # A component whose metrics the glyph takes must sit at the
                # origin, or the glyph's own side bearings no longer hold.
                if component.x != 0:
                    component.flags &= ~USE_MY_METRICS
        elif glyph.numberOfContours > 0:
            glyph.coordinates.scale((WIDEN, 1.0))
            glyph.coordinates.toInt()

    # Bounds only once every outline and offset is final: a composite's bounds
    # come from its components, in whatever order the glyphs are listed.
    for name in font.getGlyphOrder():
        glyf[name].recalcBounds(glyf)

    hmtx = font["hmtx"]
    for name, (advance, _) in list(hmtx.metrics.items()):
        glyph = glyf[name]
        lsb = glyph.xMin if glyph.numberOfContours != 0 else 0
        hmtx.metrics[name] = (scaled(advance), lsb)


def widen_kerning(font):
    if "kern" in font:
        for table in font["kern"].kernTables:
            for pair in table.kernTable:
                table.kernTable[pair] = scaled(table.kernTable[pair])

    # GPOS: scale every horizontal value record and anchor.
    seen = set()

    def visit(obj):
        if id(obj) in seen:
            return
        seen.add(id(obj))
        if isinstance(obj, (list, tuple)):
            for item in obj:
                visit(item)
            return
        if not hasattr(obj, "__dict__"):
            return
        for attribute in ("XPlacement", "XAdvance", "XCoordinate"):
            if isinstance(getattr(obj, attribute, None), int):
                setattr(obj, attribute, scaled(getattr(obj, attribute)))
        for value in vars(obj).values():
            if not isinstance(value, (int, float, str, bytes)):
                visit(value)

    if "GPOS" in font:
        visit(font["GPOS"].table)


def rename(font):
    name = font["name"]
    original_copyright = name.getDebugName(0)
    for record in list(name.names):
        if record.nameID in (1, 2, 3, 4, 5, 6, 16, 17, 18, 21, 22):
            name.removeNames(nameID=record.nameID)
    entries = {
        0: original_copyright + "\nVogie: derived from DejaVu Sans Bold, widened and renamed.",
        1: FAMILY,
        2: STYLE,
        3: f"{POSTSCRIPT_NAME};1.000",
        4: f"{FAMILY} {STYLE}",
        5: VERSION,
        6: POSTSCRIPT_NAME,
        16: FAMILY,
        17: STYLE,
    }
    for name_id, text in entries.items():
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)

    # Every style field says what the names say: semi bold (not bold), expanded, upright.
    os2 = font["OS/2"]
    os2.usWeightClass = 600
    os2.usWidthClass = 7
    os2.fsSelection &= ~(0x01 | 0x20 | 0x40)  # neither italic, bold nor regular
    os2.panose.bWeight = 7  # demi (semi bold)
    os2.panose.bProportion = 5  # extended
    os2.recalcAvgCharWidth(font)
    font["head"].macStyle = 0x40  # extended, not bold
    font["post"].italicAngle = 0


LICENSE_HEADER = """\
Vogie Semi Bold Expanded (Vogie-SemiBoldExpanded.ttf) is DejaVu Sans Bold {version}
(Debian's fonts-dejavu-core), subset, widened to {widen} % and renamed as the
licences below require of a modified version. Its outlines come from the
Bitstream Vera fonts, the Arev fonts and the DejaVu changes to them, which are
in the public domain. The licence texts of those fonts follow in full, as the
DejaVu fonts carry them.

DejaVu fonts: https://dejavu-fonts.github.io/

"""


def licence_text(source):
    """The notice the DejaVu font carries (both licences), with what Vogie is."""
    name = source["name"]
    version = name.getDebugName(5).split(";")[0].replace("Version ", "")
    text = LICENSE_HEADER.format(version=version, widen=round(WIDEN * 100))
    text += name.getDebugName(13).rstrip() + "\n\n"
    text += "DejaVu copyright notice and licence pointer\n"
    text += "------------------------------\n\n"
    text += name.getDebugName(0).rstrip() + "\n" + name.getDebugName(14).rstrip() + "\n"
    return text.replace("\r\n", "\n")


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCE
    output = Path(sys.argv[2]) if len(sys.argv) > 2 else DEFAULT_OUTPUT
    # The source's own timestamps, so the same source always gives the same bytes.
    font = TTFont(source, recalcTimestamp=False)
    licence = licence_text(font)
    subset_font(font)
    widen_glyphs(font)
    widen_kerning(font)
    rename(font)
    font.save(str(output))
    licence_file = output.with_name(output.stem + "-LICENSE.txt")
    licence_file.write_text(licence, encoding="utf-8")
    print(f"{output}: {output.stat().st_size} bytes, {len(font.getGlyphOrder())} glyphs; {licence_file.name}")


if __name__ == "__main__":
    main()
