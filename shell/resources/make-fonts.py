#!/usr/bin/env python3
"""Remakes the embedded fonts of the window from Debian's and npm's published files.

Needs: fonts-open-sans, fonts-noto-cjk, python3-fonttools (Debian) and npm.
Run from anywhere: python3 shell/resources/make-fonts.py
(add "cjk" to cut only the CJK face again, after a text or a translation changed).

- Open Sans (Apache-2.0): Light, SemiBold, Regular, Bold and Italic cut to the Latin
  ranges the window's languages use.
- Anton (OFL) from @fontsource/anton (WOFF, Latin), written as TrueType.
- Noto Sans CJK JP (OFL), Regular and Bold, cut to the characters of every text the
  window can show (sources, translation files, window-texts.txt) plus Latin, and
  written as TrueType so that the small triangles Noto lacks (U+25BE and its
  siblings) can be added as scaled copies of the large ones.
"""
import io, os, pathlib, subprocess, sys, tarfile, tempfile

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
OPEN_SANS = pathlib.Path("/usr/share/fonts/truetype/open-sans")
NOTO = pathlib.Path("/usr/share/fonts/opentype/noto")

# Where window texts live; the glyph test reads the same places.
TEXT_DIRS = ["shell", "views", "editor", "processor", "music", "songs", "songlab"]
TEXT_SUFFIXES = {".cpp", ".h", ".txt"}

LATIN = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20AC, 0x20AC), (0x2122, 0x2122)]
# What a player may type into a name beyond the window's own texts: accented Latin (with
# Vietnamese), Greek and Cyrillic in every face that has them; kana, every Hangul syllable
# and the Han characters of the Japanese, Chinese and Korean national sets in the CJK face.
NAME_LATIN = [(0x180, 0x24F), (0x300, 0x36F), (0x1E00, 0x1EFF)]
NAME_GREEK_CYRILLIC = [(0x370, 0x3FF), (0x400, 0x52F)]
NAME_CJK = [(0x3000, 0x30FF), (0x3130, 0x318F), (0x31F0, 0x31FF), (0xAC00, 0xD7A3), (0xFF00, 0xFFEF)]
# Shift JIS (JIS X 0208), GB 2312, EUC-KR (KS X 1001) and Big5: the sets the input methods
# of the four writing systems type first.
NAME_HAN_CODECS = ["shift_jis", "gb2312", "euc_kr", "big5"]
SMALL_TRIANGLES = {0x25BE: 0x25BC, 0x25B4: 0x25B2, 0x25B8: 0x25B6, 0x25C2: 0x25C0}


def codepoints(ranges):
    return {c for lo, hi in ranges for c in range(lo, hi + 1)}


def name_han():
    han = set()
    for cp in range(0x4E00, 0xA000):
        for codec in NAME_HAN_CODECS:
            try:
                chr(cp).encode(codec)
            except UnicodeEncodeError:
                continue
            han.add(cp)
            break
    return han


def window_text_chars():
    chars = set()
    for d in TEXT_DIRS:
        for path in sorted((ROOT / d).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars |= {ord(c) for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x20}
    return chars


def cut(source, out, unicodes, font_number=0, small=False):
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    if small:
        # JUCE reads outlines, advances and the legacy kern table only: the layout tables
        # and the many-language names of the CJK face would only add weight.
        options.layout_features = []
        options.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "DSIG"]
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
        options.name_languages = [0x409]
    else:
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
    options.notdef_outline = True
    options.font_number = font_number
    font = subset.load_font(str(source), options)
    font.recalcTimestamp = False  # the same inputs make the same bytes
    sub = subset.Subsetter(options)
    sub.populate(unicodes=sorted(unicodes))
    sub.subset(font)
    return font


def to_truetype(font, extra):
    """CFF outlines to quadratic glyf; `extra` maps new code points to (source code point, scale)."""
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()
    order = list(font.getGlyphOrder())
    glyphs = {}
    for name in order:
        tt = TTGlyphPen(None)
        glyph_set[name].draw(Cu2QuPen(tt, 1.0, reverse_direction=True))
        glyphs[name] = tt.glyph()
    hmtx = font["hmtx"]
    added = {}
    for cp, (src, scale) in extra.items():
        if cp in cmap or src not in cmap:
            continue
        name = "uni%04X" % cp
        advance, _ = hmtx[cmap[src]]
        tt = TTGlyphPen(None)
        # Scaled about the middle of the advance and the x-height band.
        cx, cy = advance / 2, 330
        pen = TransformPen(Cu2QuPen(tt, 1.0, reverse_direction=True),
                           (scale, 0, 0, scale, cx - cx * scale, cy - cy * scale))
        glyph_set[cmap[src]].draw(pen)
        glyphs[name] = tt.glyph()
        order.append(name)
        hmtx.metrics[name] = (advance, 0)
        added[cp] = name

    for tag in ("CFF ", "VORG", "vhea", "vmtx"):
        if tag in font:
            del font[tag]
    font.setGlyphOrder(order)
    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    for name in order:
        g = glyphs[name]
        g.recalcBounds(glyf)
        hmtx.metrics[name] = (hmtx.metrics[name][0], getattr(g, "xMin", 0))
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap.update(added)
    maxp = font["maxp"] = newTable("maxp")
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements", "maxComponentDepth",
                  "maxPoints", "maxContours", "maxCompositePoints", "maxCompositeContours"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    maxp.numGlyphs = len(order)
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font.sfntVersion = "\x00\x01\x00\x00"


def anton_woff():
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["npm", "pack", "--silent", "@fontsource/anton"], cwd=tmp, check=True,
                       stdout=subprocess.DEVNULL)
        tgz = next(pathlib.Path(tmp).glob("*.tgz"))
        with tarfile.open(tgz) as tar:
            woff = tar.extractfile("package/files/anton-latin-400-normal.woff").read()
            licence = tar.extractfile("package/LICENSE").read()
    return woff, licence


def main():
    latin = codepoints(LATIN)
    if sys.argv[1:] != ["cjk"]:
        latin_faces(latin)
    cjk_faces(latin)


def latin_faces(latin):
    latin = latin | codepoints(NAME_LATIN + NAME_GREEK_CYRILLIC)
    for style, out in [("Light", "OpenSans-Light.ttf"), ("Semibold", "OpenSans-SemiBold.ttf"),
                       ("Regular", "OpenSans-Regular.ttf"), ("Bold", "OpenSans-Bold.ttf"),
                       ("Italic", "OpenSans-Italic.ttf")]:
        cut(OPEN_SANS / f"OpenSans-{style}.ttf", None, latin).save(str(HERE / out))

    (HERE / "OpenSans-LICENSE.txt").write_bytes(pathlib.Path("/usr/share/common-licenses/Apache-2.0").read_bytes())
    (HERE / "NotoSansCJK-LICENSE.txt").write_bytes(pathlib.Path("/usr/share/doc/fonts-noto-cjk/copyright").read_bytes())

    woff, licence = anton_woff()
    anton = TTFont(io.BytesIO(woff), recalcTimestamp=False)
    anton.flavor = None
    anton.save(str(HERE / "Anton-Regular.ttf"))
    (HERE / "Anton-OFL.txt").write_bytes(licence)


def cjk_faces(latin):
    chars = latin | window_text_chars() | codepoints(NAME_LATIN + NAME_GREEK_CYRILLIC + NAME_CJK) | name_han()
    extra = {cp: (src, 0.62) for cp, src in SMALL_TRIANGLES.items()}
    chars |= set(SMALL_TRIANGLES.values())
    for weight in ("Regular", "Bold"):
        font = cut(NOTO / f"NotoSansCJK-{weight}.ttc", None, chars, font_number=0, small=True)  # the JP face
        to_truetype(font, extra)
        font.save(str(HERE / f"NotoSansCJK-Subset-{weight}.ttf"))

    cjk = TTFont(str(HERE / "NotoSansCJK-Subset-Regular.ttf")).getBestCmap()
    missing = sorted(c for c in window_text_chars() if c not in cjk)
    if missing:
        print("make-fonts: no CJK glyph for", " ".join("U+%04X" % c for c in missing), file=sys.stderr)


if __name__ == "__main__":
    main()
