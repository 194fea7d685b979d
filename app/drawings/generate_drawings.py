#!/usr/bin/env python3
"""Writes the three drawings of the main window as vector data in C++.

Run it from this folder after changing the artwork; it writes
../drawing_data.cpp (formatted with clang-format when that is installed),
which is committed and compiled into the window.  Each drawing is a list of
parts: lines and polylines with their width, filled polygons (arrowheads,
dots); and a list of texts with their places, sizes and pens, which the
window letters with its single-stroke face.  Curves are flattened here,
finely enough that no corner shows at any size the window draws them.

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
# The lettering is not drawn here: each text is written with its place, its
# size and its pen, and the window sets it at start with the single-stroke
# face the layouts' writers use (layout/stroke_font), so the drawings and
# the engraved labels share one font.  Sizes are given as a common sans
# face's point size; the capital height is CAP of it.
CAP = 0.72


def lettering_width(size, bold):
    """Regular lettering is a hairline at every size; bold keeps a width that grows with its size."""
    return size * 0.13 if bold else min(size * 0.075, 1.0)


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
        self.texts = []               # (text, placement, align, at, height, radius, middle, width)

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
        """A text on its baseline at (x, y), anchored at its start, middle or end,
        level or (rotate=-90) turned a quarter left, read from below."""
        placement = {None: 'kAlong', -90: 'kUp'}[rotate]
        align = {'start': 'kStart', 'middle': 'kMiddle', 'end': 'kEnd'}[anchor]
        self.texts.append((s, placement, align, (x, y), CAP * size, 0, 0, lettering_width(size, bold)))

    def text_on_arc(self, centre, text, r, middle_deg, size):
        """A text on a circle about `centre`, read clockwise, centred on `middle_deg` (degrees, y up)."""
        self.texts.append((text, 'kOnArc', 'kMiddle', centre, CAP * size, r, middle_deg,
                           lettering_width(size, False)))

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
        out.append('constexpr DrawingText k%sTexts[] = {' % ident)
        for text, placement, align, at, height, r, middle, w in self.texts:
            hairline = 'true' if w <= 1.0 else 'false'
            out.append('    {"%s", DrawingText::%s, DrawingText::%s, {%s, %s}, %s, %s, %s, %s, %s},' %
                       (text, placement, align, fmt(at[0]), fmt(at[1]), fmt(height), fmt(r), fmt(middle),
                        fmt(w), hairline))
        out.append('};')
        return ident, '\n'.join(out)


def write_cpp(drawings, name):
    body, defs = [], []
    for d in drawings:
        ident, text = d.cpp()
        body.append(text)
        defs.append('const Drawing k%sDrawing{QRectF(%s), k%sParts, k%sTexts};' %
                    (ident, ', '.join(fmt(v) for v in d.view), ident, ident))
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
    s.text_on_arc(C, 'Beta/3', 176, 70, 10.5)
    arc_with_arrows(s, 197, 87.4, 32.6)
    s.text_on_arc(C, '15<=Beta<=90', 200, 60, 12.5)
    return s


def arc_with_arrows(s, r, from_deg, to_deg):
    a, b = polar(r, from_deg), polar(r, to_deg)
    s.stroke(arc_points(C, r, from_deg, to_deg), THIN)
    s.arrow(a, polar(r, from_deg - 3))
    s.arrow(b, polar(r, to_deg + 3))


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
