#!/usr/bin/env python3
"""Checks the plan of elbows cut from pipe against a model of the mitred
pipe built from first principles.

    pipe_cut_check.py WRITER

WRITER prints the plan of each case as JSON (tests/pipe_cut_write.cpp).
The model: a piece's square plane z = 0 holds the bend axis, the line
through (Rsr, 0, 0) along y (the throat, phi = 0, faces +x, towards the
bend centre); the mitre plane is the square plane turned by alpha about the
bend axis, and each face stands g/2 behind it along its normal.  Every
height is where a line along the pipe at angle phi on a circle of radius
rho meets that plane, the torch lies in the plane square to the cut curve
(whose tangent is taken by a finite difference), the bevel is a line in the
section through the pipe's axis turned beta from the mitre line about the
top of the land.  The pieces are laid along the pipe with every other one
turned half a turn and each face must meet its cut on all four lines.
"""
import json
import math
import subprocess
import sys

import numpy as np

AUTO_STEP = 50.0


def case(d, rsr, s, beta, n, div=12, t_in=0, t_out=0, kerf=0, gap=0, bevel=0, land=0):
    return (d, rsr, s, beta, n, div, t_in, t_out, kerf, gap, bevel, land)


def cases():
    rows = []
    for n in range(2, 13):
        # A thin wall: square faces, then kerf, gap and straight ends with
        # automatic divisions.
        rows.append(case(530, 800, 3, 90, n))
        rows.append(case(530, 800, 3, 90, n, 0, 100, 50, 3, 2))
        # A thin wall at the smallest angle, 16 divisions, a small gap.
        rows.append(case(159, 240, 4.5, 15, n, 16, 20, 0, 1.5, 0.5))
        # Thick walls: bare, and with a bevel and land, kerf and gap.
        rows.append(case(219, 330, 16, 60, n, 24))
        rows.append(case(219, 330, 16, 90, n, 24, 0, 30, 2, 3, 30, 2))
        rows.append(case(108, 170, 12, 45, n, 0, 40, 40, 1, 1, 37.5, 1.6))
    # The standard sector bend the shop cuts most, and a tight single mitre.
    rows.append(case(1020, 1000, 10, 90, 4, 0, 0, 0, 3, 2))
    rows.append(case(325, 180, 12, 90, 2, 12, 100, 100, 2, 0, 40, 3))
    # A gap that leaves no metal at the throat of the middle pieces.
    rows.append(case(100, 60.1, 10, 15, 12, 12, 0, 0, 0, 6))
    return rows


class Mitre:
    def __init__(self, c, beta):
        self.d, self.rsr, self.s, _, self.n, self.div, self.t_in, self.t_out, self.kerf, self.gap, \
            self.bevel, self.land = c
        self.r = self.d / 2
        self.ri = self.r - self.s
        self.alpha = beta / (2 * (self.n - 1))
        # The mitre plane: through the bend axis, turned alpha from square.
        self.normal = np.array([math.sin(self.alpha), 0.0, math.cos(self.alpha)])
        self.axis_point = np.array([self.rsr, 0.0, 0.0])

    def height(self, rho, phi):
        """Where the line along the pipe at (rho, phi) meets the face."""
        a = np.array([rho * math.cos(phi), rho * math.sin(phi), 0.0])
        along = np.array([0.0, 0.0, 1.0])
        # normal . (a + z along - q) = -g/2
        return (-self.gap / 2 - self.normal.dot(a - self.axis_point)) / self.normal.dot(along)

    def point(self, rho, phi):
        return np.array([rho * math.cos(phi), rho * math.sin(phi), self.height(rho, phi)])

    def torch(self, phi):
        eps = 1e-6
        tangent = self.point(self.r, phi + eps) - self.point(self.r, phi - eps)
        direction = np.cross(tangent, self.normal)
        surface_normal = np.array([math.cos(phi), math.sin(phi), 0.0])
        cos_angle = abs(direction.dot(surface_normal)) / np.linalg.norm(direction)
        angle = math.degrees(math.acos(min(1.0, cos_angle)))
        inward_longer = self.height(self.ri, phi) > self.height(self.r, phi)
        return angle if inward_longer else -angle

    def setback(self, phi):
        if self.bevel == 0 or self.land >= self.s:
            return 0.0
        rho_land = self.ri + self.land
        z_land = self.height(rho_land, phi)
        z_out = self.height(self.r, phi)
        lean = math.atan2(z_out - z_land, self.r - rho_land)
        z_bevel = z_land + (self.r - rho_land) * math.tan(lean - math.radians(self.bevel))
        return z_out - z_bevel

    def divisions(self):
        if self.div:
            return int(self.div)
        n = 12
        while math.pi * self.d / n > AUTO_STEP:
            n += 4
        return n

    def piece_line(self, place, psi):
        """A piece's outside length along its own line at psi."""
        first, last = place == 1, place == self.n
        halves = 1 if first or last else 2
        straight = self.t_in if first else self.t_out if last else 0
        return halves * self.height(self.r, psi) + straight


def close(a, b, what, tol=1e-7):
    if not abs(a - b) <= tol * max(1.0, abs(b)):
        raise AssertionError(f"{what}: {a!r} against the model's {b!r}")


def check_divisions(m, plan, name):
    n = m.divisions()
    assert plan["division_count"] == n, f"{name}: {plan['division_count']} divisions, the model {n}"
    close(plan["circumference"], math.pi * m.d, f"{name} circumference")
    close(plan["step"], math.pi * m.d / n, f"{name} step")
    close(plan["cutback"], m.height(m.r, math.pi) - m.height(m.r, math.pi / 2), f"{name} cutback at the heel")
    close(plan["cutback"], m.height(m.r, math.pi / 2) - m.height(m.r, 0), f"{name} cutback at the throat")
    assert len(plan["divisions"]) == n + 1, name
    for index, phi_deg, position, height, inside, torch, lean, setback, bevelled in plan["divisions"]:
        phi = 2 * math.pi * index / n
        what = f"{name} division {index}"
        close(phi_deg, 360 * index / n, what + " angle")
        close(position, m.r * phi, what + " position")
        close(height, m.height(m.r, phi), what + " outside height")
        close(inside, m.height(m.ri, phi), what + " inside height")
        close(torch, m.torch(phi), what + " torch angle", 1e-6)
        close(lean, math.degrees(math.atan2(m.height(m.ri, phi) - m.height(m.r, phi), m.s)), what + " lean")
        close(setback, m.setback(phi), what + " bevel setback")
        close(bevelled, m.height(m.r, phi) - m.setback(phi), what + " bevelled height")


def check_pieces(m, plan, name):
    pieces = plan["pieces"]
    assert [p["place"] for p in pieces] == list(range(1, m.n + 1)), name
    for p in pieces:
        what = f"{name} {p['name']}"
        assert p["turned"] == (p["place"] % 2 == 0), what + " turn"
        close(p["heel"], m.piece_line(p["place"], math.pi), what + " heel")
        close(p["centre"], m.piece_line(p["place"], math.pi / 2), what + " centre")
        close(p["throat"], m.piece_line(p["place"], 0), what + " throat")


def check_cut_plan(m, plan, name):
    """Every piece, turned as the plan says, fills the pipe between its cuts
    on each of the four lines and at 60 degrees; the total is the formula."""
    pieces, joints = plan["pieces"], plan["joints"]
    assert len(joints) == m.n - 1, name
    lines = [0, math.pi / 2, math.pi, 3 * math.pi / 2]
    start = [0.0] * 4
    start_60 = 0.0
    for k, p in enumerate(pieces):
        turn = math.pi if p["turned"] else 0.0
        if k < len(joints):
            j = joints[k]
            assert (j["before"], j["after"]) == (p["name"], pieces[k + 1]["name"]), name
            half = j["kerf_along"] / 2
            for line, phi in enumerate(lines):
                face = j["middle"][line] - half
                close(face - start[line], m.piece_line(p["place"], phi + turn),
                      f"{name} {p['name']} on line {line}")
                start[line] = face + 2 * half
            close(j["middle_at_60"] - half - start_60, m.piece_line(p["place"], math.pi / 3 + turn),
                  f"{name} {p['name']} at 60 degrees")
            start_60 = j["middle_at_60"] + half
        else:
            for line, phi in enumerate(lines):
                close(plan["total_length"] - start[line], m.piece_line(p["place"], phi + turn),
                      f"{name} last piece on line {line}")
    cos_a, tan_a = math.cos(m.alpha), math.tan(m.alpha)
    joints_count = m.n - 1
    close(plan["kerf_removed"], joints_count * m.kerf / cos_a, name + " kerf")
    close(plan["gap_removed"], joints_count * m.gap / cos_a, name + " gap")
    for j in joints:
        close(j["kerf_along"], m.kerf / cos_a, name + " kerf along")
    total = 2 * joints_count * m.rsr * tan_a + joints_count * (m.kerf - m.gap) / cos_a + m.t_in + m.t_out
    close(plan["total_length"], total, name + " total length")


def expect_refusal(m):
    """The model's shortest line of a piece after the gap and the bevel."""
    n = m.divisions()
    shortest = min(m.height(m.r, 2 * math.pi * i / n) - m.setback(2 * math.pi * i / n) for i in range(n))
    type_i = shortest + min(m.t_in, m.t_out)
    return type_i <= 0 or (m.n > 2 and 2 * shortest <= 0)


def main():
    writer = sys.argv[1]
    table = cases()
    args = [",".join(repr(float(v)) for v in c) for c in table]
    out = subprocess.run([writer] + args, check=True, capture_output=True, text=True).stdout
    results = [json.loads(line) for line in out.splitlines()]
    assert len(results) == len(table)
    checked = refused = 0
    for c, result in zip(table, results):
        m = Mitre(c, result["beta"])
        name = "D {} Rsr {} S {} Beta {} N {}".format(*c[:5])
        if expect_refusal(m):
            assert "refusal" in result, f"{name}: the model leaves no metal, the plan was made"
            refused += 1
            continue
        assert "plan" in result, f"{name}: refused: {result.get('refusal')}"
        plan = result["plan"]
        check_divisions(m, plan, name)
        check_pieces(m, plan, name)
        check_cut_plan(m, plan, name)
        close(plan["inside_diameter"], m.d - 2 * m.s, name + " inside diameter")
        assert plan["thick_wall"] == (m.s > 0.05 * m.d), name
        assert plan["outside_template_note"] == (m.s > 0.05 * m.d and m.bevel == 0), name
        checked += 1
    print(f"{checked} elbows match the model, {refused} refused as it expects")
    assert refused >= 1


if __name__ == "__main__":
    main()
