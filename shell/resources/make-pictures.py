#!/usr/bin/env python3
"""Remakes the window's two SVG pictures: text drawn as outlines from the embedded Anton
and Open Sans faces (JUCE's SVG parser takes paths and gradients, not text or filters).

Needs python3-fonttools. Run: python3 shell/resources/make-pictures.py
"""
import pathlib

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = pathlib.Path(__file__).resolve().parent


def outline(font_file, text, x, baseline, cap_height, tracking=0.0, width=None):
    """SVG path data of `text` whose capitals are `cap_height` high, left edge at x.
    With `width`, the tracking is chosen so the line is exactly that wide."""
    font = TTFont(str(HERE / font_file))
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    caps = font["OS/2"].sCapHeight or font["head"].unitsPerEm * 0.7
    scale = cap_height / caps
    names = [cmap[ord(c)] for c in text]
    advances = [font["hmtx"][n][0] * scale for n in names]
    if width is not None and len(text) > 1:
        # The last letter's own right side bearing is not part of the line.
        last = glyphs[names[-1]]
        bounds_pen = _Bounds()
        last.draw(bounds_pen)
        ink = sum(advances[:-1]) + bounds_pen.x_max * scale
        tracking = (width - ink) / (len(text) - 1)
    pen = SVGPathPen(glyphs, ntos=lambda v: ("%.2f" % v).rstrip("0").rstrip("."))
    cursor = x
    for name, advance in zip(names, advances):
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, cursor, baseline)))
        cursor += advance + tracking
    return pen.getCommands()


class _Bounds:
    def __init__(self):
        self.x_max = 0

    def _point(self, *pts):
        for p in pts:
            self.x_max = max(self.x_max, p[0])

    def moveTo(self, p): self._point(p)
    def lineTo(self, p): self._point(p)
    def curveTo(self, *p): self._point(*p)
    def qCurveTo(self, *p): self._point(*[q for q in p if q is not None])
    def closePath(self): pass
    def endPath(self): pass


def logo():
    d = outline("OpenSans-SemiBold.ttf", "TOLVANE", 0, 49.1, 49.1, width=525)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="525" height="49.1" viewBox="0 0 525 49.1">\n'
            f'  <path fill="#FFFFFF" d="{d}"/>\n'
            '</svg>\n')


def title():
    top = outline("Anton-Regular.ttf", "ORVANTO RAVA", 0.5, 22, 20, width=188.03)
    zevo = outline("Anton-Regular.ttf", "ZEVO", 0.5, 94.5, 64, width=188.03)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="189.03" height="95.51" viewBox="0 0 189.03 95.51">\n'
            '  <defs>\n'
            '    <linearGradient id="gold" gradientUnits="userSpaceOnUse" x1="0" y1="30" x2="0" y2="95">\n'
            '      <stop offset="0" stop-color="#F4D58A"/>\n'
            '      <stop offset="0.55" stop-color="#D9A441"/>\n'
            '      <stop offset="1" stop-color="#9C6F22"/>\n'
            '    </linearGradient>\n'
            '  </defs>\n'
            f'  <path fill="#E8E4DA" d="{top}"/>\n'
            f'  <path fill="url(#gold)" d="{zevo}"/>\n'
            '</svg>\n')


if __name__ == "__main__":
    (HERE / "TolvaneLogo.svg").write_text(logo())
    (HERE / "OrvantoRavaZEVO.svg").write_text(title())
