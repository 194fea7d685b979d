#!/usr/bin/env python3
"""Writes the three drawings of the main window as vector data in C++.

Run it from this folder after changing the artwork; it writes
../drawing_data.cpp (formatted with clang-format when that is installed),
which is committed and compiled into the window.  Each drawing is a list of
parts: lines and polylines with their width, filled polygons (arrowheads,
dots), the lettering as strokes.  Curves are flattened here, finely enough
that no corner shows at any size the window draws them.

All three share one landscape frame, 279 x 166 mm, which at 96 dpi is
1054 x 628 pixels: that is the natural size the picture boxes scale from.
The view boxes are chosen so that each drawing is authored in the window's
own pixel coordinates (the elbow and the type-I developments), or in those
coordinates squeezed back to the frame's proportion (the type-II
developments, whose box stretches them in width by about a quarter).
"""
import math
import os
import shutil
import sys
import subprocess

NATURAL_W, NATURAL_H = 1054, 628
HEAVY = 2.0
THIN = 0.8


# ---------------------------------------------------------------------------
# Lettering drawn with lines, as on a workshop drawing: a single-stroke face
# of just the letters the drawings use.  A glyph is a list of strokes in
# units of the capital height, y up from the baseline (x-height 0.7,
# descender 0.3), with its advance.  Drawn as paths, the lettering needs no
# font at all: it looks the same on every machine and costs the window no
# text layout when it paints.
def arc(cx, cy, rx, ry, a0, a1, steps=12):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / steps))) for k in range(steps + 1)]


def oval(cx, cy, rx, ry):
    return arc(cx, cy, rx, ry, 0, 360, 24)


GLYPHS = {
    'A': (0.72, [[(0, 0), (0.36, 1), (0.72, 0)], [(0.13, 0.36), (0.59, 0.36)]]),
    'B': (0.66, [[(0, 0.53), (0, 1), (0.38, 1)] + arc(0.38, 0.765, 0.235, 0.235, 90, -90, 8) + [(0, 0.53)],
                 [(0.4, 0.53)] + arc(0.4, 0.265, 0.265, 0.265, 90, -90, 8) + [(0, 0), (0, 0.53)]]),
    'D': (0.7, [[(0, 0), (0, 1), (0.3, 1)] + arc(0.3, 0.5, 0.4, 0.5, 90, -90) + [(0, 0)]]),
    'I': (0, [[(0, 0), (0, 1)]]),
    'R': (0.66, [[(0, 0), (0, 1), (0.4, 1)] + arc(0.4, 0.76, 0.24, 0.24, 90, -90, 8) + [(0, 0.52)],
                 [(0.3, 0.52), (0.66, 0)]]),
    'S': (0.62, [arc(0.31, 0.75, 0.29, 0.25, 25, 270, 10) + arc(0.31, 0.25, 0.31, 0.25, 90, -155, 10)]),
    'a': (0.5, [oval(0.25, 0.35, 0.25, 0.35), [(0.5, 0.7), (0.5, 0)]]),
    'e': (0.5, [[(0, 0.35), (0.5, 0.35)] + arc(0.25, 0.35, 0.25, 0.35, 0, 310, 16)]),
    'h': (0.5, [[(0, 0), (0, 1)], [(0, 0.45)] + arc(0.25, 0.45, 0.25, 0.25, 180, 0, 8) + [(0.5, 0)]]),
    't': (0.36, [[(0.14, 0.95), (0.14, 0.12), (0.24, 0), (0.36, 0.02)], [(0, 0.7), (0.34, 0.7)]]),
    'с': (0.5, [arc(0.25, 0.35, 0.25, 0.35, 40, 320, 14)]),  # Cyrillic es
    'р': (0.5, [[(0, 0.7), (0, -0.3)], oval(0.25, 0.35, 0.25, 0.35)]),  # Cyrillic er
    '/': (0.4, [[(0, -0.05), (0.4, 1.05)]]),
    '<': (0.5, [[(0.5, 0.85), (0, 0.5), (0.5, 0.15)]]),
    '=': (0.5, [[(0, 0.66), (0.5, 0.66)], [(0, 0.34), (0.5, 0.34)]]),
    '0': (0.54, [oval(0.27, 0.5, 0.27, 0.5)]),
    '1': (0.54, [[(0.06, 0.8), (0.32, 1), (0.32, 0)]]),
    '3': (0.54, [arc(0.26, 0.75, 0.26, 0.25, 150, -90, 10) + arc(0.26, 0.25, 0.28, 0.25, 90, -150, 10)]),
    '4': (0.54, [[(0.4, 0), (0.4, 1), (0, 0.3), (0.54, 0.3)]]),
    '5': (0.54, [[(0.5, 1), (0.08, 1), (0.04, 0.56)] + arc(0.27, 0.33, 0.27, 0.33, 132, -150, 12)]),
    '7': (0.54, [[(0, 1), (0.54, 1), (0.16, 0)]]),
    '9': (0.54, [oval(0.27, 0.68, 0.27, 0.32), [(0.54, 0.68), (0.54, 0.3)] + arc(0.29, 0.3, 0.25, 0.3, 0, -150, 8)]),
}
SPACING = 0.2       # between neighbouring glyphs, in capital heights
CAP = 0.72          # the capital height of a lettering size, as in a common sans face


def advance(c, size):
    return (GLYPHS[c][0] + SPACING) * CAP * size


def glyph_strokes(c, x, y, size, rotate=0.0):
    """The strokes of one glyph whose baseline starts at (x, y), turned by `rotate` degrees."""
    h = CAP * size
    co, si = math.cos(math.radians(rotate)), math.sin(math.radians(rotate))
    return [[(x + (gx * co - (-gy) * si) * h, y + (gx * si + (-gy) * co) * h) for gx, gy in stroke]
            for stroke in GLYPHS[c][1]]


def fmt(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


CENTRE_LINE = (10, 3, 2, 3)           # dash, gap, dot, gap
FINE_CENTRE_LINE = (8, 2.5, 1.5, 2.5)


class Drawing:
    """The parts of one drawing, in the order they are drawn."""

    def __init__(self, name, view):
        self.name = name
        self.view = view              # left, top, width, height
        self.parts = []               # (kind, width, dash, points)

    def stroke(self, points, w, closed=False, dash=None):
        self.parts.append(('kClosed' if closed else 'kOpen', w, dash, points))

    def fill(self, points):
        self.parts.append(('kFilled', 0, None, points))

    def line(self, a, b, w=THIN, dash=None):
        self.stroke([a, b], w, dash=dash)

    def polyline(self, p, w=HEAVY, closed=False):
        self.stroke(p, w, closed)

    def arrow(self, tip, towards_from, length=7.0, half=2.2):
        """A filled arrowhead whose tip is `tip`, pointing away from `towards_from`."""
        dx, dy = tip[0] - towards_from[0], tip[1] - towards_from[1]
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        bx, by = tip[0] - ux * length, tip[1] - uy * length
        self.fill([tip, (bx - uy * half, by + ux * half), (bx + uy * half, by - ux * half)])

    def dimension(self, a, b, w=THIN):
        self.line(a, b, w)
        self.arrow(a, b)
        self.arrow(b, a)

    def dot(self, centre, r):
        self.fill([(centre[0] + r * math.cos(2 * math.pi * k / 16),
                    centre[1] + r * math.sin(2 * math.pi * k / 16)) for k in range(16)])

    def text(self, x, y, s, size, anchor='middle', rotate=None, bold=False):
        """A text on its baseline at (x, y), anchored at its start, middle or end."""
        width = sum(advance(c, size) for c in s) - SPACING * CAP * size
        start = {'start': 0, 'middle': -width / 2, 'end': -width}[anchor]
        co, si = math.cos(math.radians(rotate or 0)), math.sin(math.radians(rotate or 0))
        strokes, at = [], start
        for c in s:
            strokes += glyph_strokes(c, x + at * co, y + at * si, size, rotate or 0)
            at += advance(c, size)
        # Regular lettering is a hairline at every size; bold keeps a width
        # that grows with its size.
        self.lettering(strokes, size * 0.13 if bold else min(size * 0.075, 1.0))

    def lettering(self, strokes, width):
        for stroke in strokes:
            self.stroke(stroke, width)

    def cpp(self):
        ident = ''.join(w.capitalize() for w in self.name.split('_'))
        out = []
        for k, (_, _, _, points) in enumerate(self.parts):
            out.append('constexpr QPointF k%s%d[] = {%s};' %
                       (ident, k, ', '.join('{%s, %s}' % (fmt(x), fmt(y)) for x, y in points)))
        out.append('constexpr DrawingPart k%sParts[] = {' % ident)
        for k, (kind, w, dash, _) in enumerate(self.parts):
            # Lines of a pixel or less are hairlines: they keep their width on
            # the screen whatever the box's scale (the drawings are shown at
            # about their natural size, so it hardly changes), and Qt draws
            # them with its fast hairline rasteriser instead of outlining them.
            hairline = 'true' if kind != 'kFilled' and w <= 1.0 else 'false'
            pattern = {None: '{}', CENTRE_LINE: 'kCentreLine', FINE_CENTRE_LINE: 'kFineCentreLine'}[dash]
            out.append('    {DrawingPart::%s, %s, %s, %s, k%s%d},' % (kind, fmt(w), hairline, pattern, ident, k))
        out.append('};')
        return ident, '\n'.join(out)


def write_cpp(drawings, name):
    body, defs = [], []
    for d in drawings:
        ident, text = d.cpp()
        body.append(text)
        defs.append('const Drawing k%sDrawing{QRectF(%s), k%sParts};' %
                    (ident, ', '.join(fmt(v) for v in d.view), ident))
    with open(name, 'w', encoding='utf-8') as f:
        f.write('// The three drawings of the main window, written by\n'
                '// app/drawings/generate_drawings.py: change the script, not this file.\n'
                '#include "app/drawing_data.h"\n\nnamespace otvod4::app {\nnamespace {\n\n'
                'constexpr qreal kCentreLine[] = {%s};\nconstexpr qreal kFineCentreLine[] = {%s};\n\n'
                % (', '.join(fmt(v) for v in CENTRE_LINE), ', '.join(fmt(v) for v in FINE_CENTRE_LINE)))
        f.write('\n\n'.join(body))
        f.write('\n\n}  // namespace\n\n' + '\n'.join(defs) + '\n\n}  // namespace otvod4::app\n')
    formatter = shutil.which('clang-format')
    if formatter:
        # The style is looked up beside the committed file, wherever `name` lies.
        with open(name, 'rb') as f:
            raw = f.read()
        formatted = subprocess.run([formatter, '--style=file', '--assume-filename=../drawing_data.cpp'],
                                   input=raw, capture_output=True, check=True).stdout
        with open(name, 'wb') as f:
            f.write(formatted)


def arc_points(centre, r, from_deg, to_deg):
    """An arc about `centre` from one angle to the other (degrees, y up), in short chords."""
    steps = max(2, int(math.ceil(abs(to_deg - from_deg) * math.pi / 180 * r / 2)))
    return [(centre[0] + r * math.cos(math.radians(from_deg + (to_deg - from_deg) * k / steps)),
             centre[1] - r * math.sin(math.radians(from_deg + (to_deg - from_deg) * k / steps)))
            for k in range(steps + 1)]


# ---------------------------------------------------------------------------
# The elbow from the side, bent by 60 degrees.
C = (79.0, 251.0)          # bend centre
R_OUT, R_AXIS, R_IN = 147.0, 93.0, 39.0


def polar(r, deg):
    a = math.radians(deg)
    return (C[0] + r * math.cos(a), C[1] - r * math.sin(a))


def elbow():
    s = Drawing('elbow', (-108, 27, 501, 298))
    # The joints lie on radial lines; each segment is a straight piece of
    # pipe whose axis touches the axis arc in the middle of the segment, so
    # a joint point lies at r / cos(half a middle segment) from the centre.
    faces = [90, 80, 60, 40, 30]
    mids = [90, 70, 50, 30]    # end half-segments touch the arc at their end faces

    def edge(r):
        p = [polar(r, 90)]
        for i, ang in enumerate(faces[1:]):
            p.append(polar(r / math.cos(math.radians(ang - mids[i])), ang))
        return p

    outer, inner = edge(R_OUT), edge(R_IN)
    s.polyline(outer)
    s.polyline(inner)
    for o, i in zip(outer, inner):
        s.line(i, o, HEAVY)                            # end faces and joints
    for i in inner:
        s.line(C, i)                                   # radial lines to the joints
    # Centre line of the pipe axis at the inlet.
    s.line((64, 158), (104, 158), THIN, CENTRE_LINE)

    # The pipe wall at the outlet: a narrow hatched band inside the outer edge.
    wall = 5.0
    a0, a1 = outer[3], outer[4]
    b0 = polar((R_OUT - wall) / math.cos(math.radians(10)), 40)
    b1 = polar(R_OUT - wall, 30)
    s.polyline([a0, a1, b1, b0], THIN, closed=True)
    steps = 9
    for k in range(1, steps):
        t = k / steps
        p = (a0[0] + (a1[0] - a0[0]) * t, a0[1] + (a1[1] - a0[1]) * t)
        q = (b0[0] + (b1[0] - b0[0]) * (t - 0.06), b0[1] + (b1[1] - b0[1]) * (t - 0.06))
        s.line(p, q, 0.6)

    # Segment types.
    for ang, label in ((85, 'I'), (70, 'II'), (50, 'II'), (35, 'I')):
        x, y = polar(122, ang)
        s.text(x, y + 5, label, 14, bold=True)

    # D: across the inlet end.
    s.line((32, 104), (76, 104))
    s.line((32, 212), (76, 212))
    s.dimension((45, 104.6), (45, 211.4))
    s.text(34.5, 158, 'D', 16, rotate=-90)

    # Rср: from the vertical through the bend centre to the end of a short
    # arc of the pipe axis.
    s.stroke(arc_points(C, R_AXIS, 30, 0), THIN, dash=CENTRE_LINE)
    s.line((79, 253), (79, 292))
    s.line((172, 253), (172, 292))
    s.dimension((79.6, 287), (171.4, 287))
    s.text(131, 280, 'Rср', 16)

    # S: a leader from the wall band to a short stroke under the letter.
    start = polar(R_OUT - wall / 2, 31.5)
    s.dot(start, 1.6)
    s.polyline([start, (241, 183), (257, 183)], THIN)
    s.text(250, 180, 'S', 15)

    # Beta/3 over the first middle segment, and the range of the whole bend.
    arc_with_arrows(s, 172, 80, 60)
    text_on_arc(s, 'Beta/3', 176, 70, 10.5)
    arc_with_arrows(s, 197, 87.4, 32.6)
    text_on_arc(s, '15<=Beta<=90', 200, 60, 12.5)
    return s


def arc_with_arrows(s, r, from_deg, to_deg):
    a, b = polar(r, from_deg), polar(r, to_deg)
    s.stroke(arc_points(C, r, from_deg, to_deg), THIN)
    s.arrow(a, polar(r, from_deg - 3))
    s.arrow(b, polar(r, to_deg + 3))


def text_on_arc(s, text, r, middle_deg, size):
    """Letters one by one along an arc about the bend centre, read clockwise."""
    widths = [advance(c, size) for c in text]
    total = sum(widths) - SPACING * CAP * size
    at = -total / 2
    strokes = []
    for c, w in zip(text, widths):
        glyph = GLYPHS[c][0] * CAP * size
        deg = middle_deg - math.degrees((at + glyph / 2) / r)
        x, y = polar(r, deg)
        rotate = 90 - deg
        co, si = math.cos(math.radians(rotate)), math.sin(math.radians(rotate))
        strokes += glyph_strokes(c, x - glyph / 2 * co, y - glyph / 2 * si, size, rotate)
        at += w
    s.lettering(strokes, min(size * 0.075, 1.0))


# ---------------------------------------------------------------------------
# Developments: 12 steps A over the width B, ordinates h1 (shortest) to h7.
STEPS = 12


def profile(h1, h7, inner_seam=True):
    """h1 at both ends and h7 in the middle, or the other way round."""
    out = []
    for k in range(STEPS + 1):
        v = h1 + (h7 - h1) * (1 - math.cos(math.pi * k / 6)) / 2
        out.append(v if inner_seam else h1 + h7 - v)
    return out


LABELS = {0: 'h1', 3: 'h4', 6: 'h7', 9: 'h4', 12: 'h1'}
LABELS_SHIFTED = {0: 'h7', 3: 'h4', 6: 'h1', 9: 'h4', 12: 'h7'}


def end_developments():
    s = Drawing('end_developments', (312, 28, 350, 209))
    x0, x1 = 349.0, 617.0
    a = (x1 - x0) / STEPS
    xs = [x0 + a * k for k in range(STEPS + 1)]
    h1, h7 = 18.0, 58.0
    for base, heights, labels in ((105.0, profile(h1, h7), LABELS),
                                  (211.0, profile(h1, h7, False), LABELS_SHIFTED)):
        top = [(x, base - h) for x, h in zip(xs, heights)]
        s.polyline([(x0, base)] + top + [(x1, base)], closed=True)
        for x, h in zip(xs[1:-1], heights[1:-1]):
            s.line((x, base), (x, base - h))
        for k, label in labels.items():
            x = xs[k] + (-2.5 if k == STEPS else 2.5)
            s.text(x, base - heights[k] / 2 + 3.5, label, 10, 'end' if k == STEPS else 'start')
    # A over the first step, B over the whole width, between the strips.
    lower_top = 211.0 - h7
    for x in (x0, x1):
        s.line((x, 107), (x, lower_top - 2))
    s.line((xs[1], 107), (xs[1], 124))
    s.dimension((x0 + 0.5, 120), (xs[1] - 0.5, 120))
    s.text((x0 + xs[1]) / 2, 117, 'A', 10)
    s.dimension((x0 + 0.5, 138), (x1 - 0.5, 138))
    s.text((x0 + x1) / 2, 135, 'B', 10)
    # Type label with its leaders.
    s.text(648, 136, 'I', 18, bold=True)
    for p in ((617, 96), (617, 181)):
        s.dot(p, 1.5)
        tip = (640, 125) if p[1] < 130 else (640, 133)
        s.line(p, tip)
        s.arrow(tip, p, 6, 2)
    return s


def middle_developments():
    # Authored squeezed to the frame's proportion; the box stretches it.
    squeeze = 358.0 / 445.0

    def u(x):
        return 276 + (x - 276) * squeeze

    s = Drawing('middle_developments', (276, 220, 358, 213))
    x0, x1 = u(353), u(618)
    a = (x1 - x0) / STEPS
    xs = [x0 + a * k for k in range(STEPS + 1)]
    h1, h7 = 14.0, 34.0
    for centre, heights, labels in ((280.0, profile(h1, h7), LABELS),
                                    (365.0, profile(h1, h7, False), LABELS_SHIFTED)):
        upper = [(x, centre - h) for x, h in zip(xs, heights)]
        lower = [(x, centre + h) for x, h in zip(xs, heights)]
        s.stroke(smooth(upper), HEAVY)
        s.stroke(smooth(lower), HEAVY)
        s.line(upper[0], lower[0], HEAVY)
        s.line(upper[-1], lower[-1], HEAVY)
        for k in range(1, STEPS):
            s.line(upper[k], lower[k])
        s.line((x0 - 8, centre), (x1 + 8, centre), 0.6, FINE_CENTRE_LINE)
        for k, label in labels.items():
            x = xs[k] + (-2 if k == STEPS else 2)
            anchor = 'end' if k == STEPS else 'start'
            s.text(x, centre - heights[k] / 2 + 3, label, 9, anchor)
            s.text(x, centre + heights[k] / 2 + 3, label, 9, anchor)
    tip_x = u(668)
    s.text(u(680), 329, 'II', 18, bold=True)
    for p, tip in (((xs[-1], 292.0), (tip_x, 316.0)), ((xs[-1], 351.0), (tip_x, 328.0))):
        s.dot(p, 1.4)
        s.line(p, tip)
        s.arrow(tip, p, 6, 2)
    return s


def smooth(p, steps=8):
    """A curve through the points (Catmull-Rom turned into cubic Beziers), flattened."""
    out = [p[0]]
    for i in range(len(p) - 1):
        p0 = p[i - 1] if i > 0 else p[i]
        p1, p2 = p[i], p[i + 1]
        p3 = p[i + 2] if i + 2 < len(p) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        for k in range(1, steps + 1):
            t = k / steps
            u = 1 - t
            out.append(tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d
                             for a, b, c, d in zip(p1, c1, c2, p2)))
    return out


if __name__ == '__main__':
    # An output path may be given (the tests regenerate into a scratch
    # folder and compare); by default the committed file is rewritten.
    out = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    write_cpp([elbow(), end_developments(), middle_developments()], out or '../drawing_data.cpp')
