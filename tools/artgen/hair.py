"""Hair: the characters' own hair and the Hair items. Every style leaves the face and the ears free
(the hair is tucked behind the ears) and fills the space behind the neck, since it is drawn over the body."""

import math
from svglib import Svg, mirror_d, mx, smooth, sample, shade, fmt, sparkle

# The face side of every hair mass, left half, from the ear down to behind the neck.
TUCK = [(211, 212), (205, 227), (195, 236), (192, 262), (196, 286), (213, 292), (225, 313), (237, 333),
        (251, 350), (267, 364), (285, 376), (295, 384), (294, 420), (294, 452)]


def wave(points, amp, period, phase=0.0, start_y=300):
    out = []
    for x, y in points:
        if y > start_y:
            k = min(1.0, (y - start_y) / 80)
            x += amp * k * math.sin((y - start_y) / period * 2 * math.pi + phase)
        out.append((x, y))
    return out


def mass(s, pts, fill, line, sw=3):
    d = smooth(pts)
    s.path(d, fill=fill, stroke=line, sw=sw)
    return d


def both(s, left_pts, fill, line, sw=3, right_pts=None):
    mass(s, left_pts, fill, line, sw)
    rp = right_pts if right_pts is not None else [(mx(x), y) for x, y in left_pts]
    mass(s, rp, fill, line, sw)


def strands(s, lines, col, sw=3, op=0.45, mirror=True):
    for d in lines:
        s.path(d, stroke=col, sw=sw, op=op)
        if mirror:
            s.path(mirror_d(d), stroke=col, sw=sw, op=op)


def gloss(s, d, op=0.4, sw=9):
    s.path(d, stroke="#FFFFFF", sw=sw, op=op)


def lerp_lines(a, b, ts):
    """Polylines between two guides, for strands that run with the hair's flow."""
    return [[(pa[0] + (pb[0] - pa[0]) * t, pa[1] + (pb[1] - pa[1]) * t) for pa, pb in zip(a, b)] for t in ts]


def flow(s, a, b, line, n=5, amp=0.0, period=120, phase=0.0, mirror=True):
    """Strands between two guide lines: dark ones for depth, light ones for shine, alternating."""
    ts = [(k + 0.5) / n for k in range(n)]
    for k, pts in enumerate(lerp_lines(a, b, ts)):
        if amp:
            pts = wave(pts, amp * 0.8, period, phase)
        d = smooth(pts, closed=False)
        col, op, sw = (line, 0.3, 2.2) if k % 2 == 0 else ("#FFFFFF", 0.2, 2.6)
        s.path(d, stroke=col, sw=sw, op=op)
        if mirror:
            s.path(mirror_d(d), stroke=col, sw=sw, op=op)


def volume(s, cols, top=94):
    """Light on the crown and shade towards the sides: the head of hair reads as round, not flat."""
    s.ellipse(300, top + 34, 70, 26, fill=s.rad([(0, "#FFFFFF", 0.3), (1, "#FFFFFF", 0)], 300, top + 34, 70, sy=0.37))
    s.ellipse(340, top + 34, 50, 20, fill=s.rad([(0, "#FFFFFF", 0.18), (1, "#FFFFFF", 0)], 340, top + 34, 50, sy=0.4))


def hair_grad(s, cols, y1=90, y2=700):
    return s.vgrad([(0, cols[0]), (0.35, cols[1]), (1, cols[2])], y1, y2)


def long_side(length=640, outer_x=172, inner_x=240, fringe="centre", amp=0.0, period=120, phase=0.0):
    """Left half of long hair falling in front of the shoulder; waves move only the free strands,
    never the edge that follows the face."""
    tip = length
    outer = [(320, 94), (262, 98), (216, 122), (190, 164), (178, 220), (174, 290), (170, 380), (168, 470),
             (outer_x, tip - 80), (outer_x + 14, tip - 20), (outer_x + 36, tip)]
    inner_down = [(inner_x, tip - 26), (inner_x + 4, tip - 120), (inner_x + 2, 520), (inner_x + 6, 474),
                  (270, 462)]
    if fringe == "centre":
        top = [(320, 138), (290, 140), (254, 150), (228, 172), (216, 196)]
    else:  # hairline under a side-swept fringe: the fringe is a separate piece
        top = [(320, 150), (280, 150), (246, 160), (226, 180), (216, 198)]
    free = wave(outer + inner_down, amp, period, phase) if amp else outer + inner_down
    return free + TUCK[::-1] + top[::-1]


def draw_long(s, cols, line, length=640, amp=0.0, period=120, fringe="centre", spread=0):
    fill = hair_grad(s, cols, 90, length)
    left = long_side(length, 172 - spread, 240, fringe, amp, period)
    right = [(mx(x), y) for x, y in long_side(length, 172 - spread, 240, fringe, amp, period, math.pi)]
    both(s, left, fill, line, right_pts=right)
    for k in (0, 1):
        f = (lambda d: d) if k == 0 else mirror_d
        base = [(226, 170), (200, 240), (192, 330), (196, 440), (206, length - 40)]
        s.path(f(smooth(wave(base, amp * 0.8, period, k * math.pi), closed=False)), stroke=line, sw=2.5, op=0.35)
        base2 = [(250, 150), (214, 220), (206, 300), (214, 420), (226, length - 60)]
        s.path(f(smooth(wave(base2, amp * 0.8, period, k * math.pi), closed=False)), stroke="#FFFFFF", sw=4, op=0.18)
    # strands from the crown down the length, between the outer edge and the face
    outer = [(300, 100), (236, 116), (194, 170), (182, 250), (178, 360), (180, 470), (184 - spread, length - 90)]
    inner = [(316, 132), (250, 146), (214, 198), (200, 270), (204, 360), (214, 470), (228, length - 70)]
    flow(s, outer, inner, line, 5, amp, period, 0.0, mirror=False)
    flow(s, [(mx(x), y) for x, y in outer], [(mx(x), y) for x, y in inner], line, 5, amp, period, math.pi, mirror=False)
    volume(s, cols)
    gloss(s, "M238 126 C262 108 300 102 320 102", 0.35, 10)
    gloss(s, "M402 126 C378 108 352 104 336 104", 0.25, 8)


def side_fringe(s, cols, line, y_low=196):
    """A fringe parted on the viewer's right and swept across the forehead to the left temple."""
    fill = hair_grad(s, cols, 100, 240)
    pts = [(350, 104), (392, 112), (424, 146), (432, 200), (426, 222), (414, 180), (392, 150), (356, 140),
           (320, 150), (280, 168), (246, y_low - 4), (222, y_low + 14), (212, 206), (216, 160), (248, 118), (300, 100)]
    mass(s, pts, fill, line)
    s.path("M352 142 C320 150 282 166 246 190", stroke=line, sw=2.5, op=0.4)
    s.path("M372 118 C330 124 284 140 240 176", stroke="#FFFFFF", sw=6, op=0.25)


def bob(s, cols, line):
    fill = hair_grad(s, cols, 90, 400)
    left = [(320, 92), (258, 96), (212, 124), (186, 176), (176, 240), (176, 300), (178, 350), (196, 384),
            (228, 392), (262, 388), (276, 378)] + TUCK[9::-1] + [(214, 198), (226, 196), (270, 196), (320, 196)]
    both(s, left, fill, line)
    # blunt bangs: the hair's edge across the forehead with a few parting lines
    for x in (262, 292, 348, 378):
        s.path(f"M{x} 130 C{x - 2} 160 {x - 3} 180 {x - 4} 194", stroke=line, sw=2.5, op=0.45)
    s.path("M202 210 C196 280 198 340 210 380 M438 210 C444 280 442 340 430 380", stroke=line, sw=2.5, op=0.4)
    gloss(s, "M226 140 C254 110 300 100 320 100 C340 100 386 110 414 140", 0.3, 12)


def cap(s, cols, line, hairline_y=150, top=94):
    """Hair pulled back from the face: a smooth cap with a soft hairline."""
    fill = hair_grad(s, cols, top, 330)
    left = [(320, top), (262, top + 4), (216, top + 28), (194, 166), (190, 208), (196, 234), (206, 230),
            (213, 212), (222, 184), (248, hairline_y + 8), (284, hairline_y), (320, hairline_y - 2)]
    both(s, left, fill, line)
    strands(s, ["M316 %d C290 %d 250 %d 222 %d" % (hairline_y, top + 20, top + 40, hairline_y + 30),
                "M300 %d C270 %d 232 %d 206 %d" % (hairline_y, top + 30, top + 56, 210)], line, 2.5, 0.35)
    # combed strands from the hairline back over the crown
    for k in range(6):
        x0 = 300 - k * 16
        y0 = hairline_y - 2 + k * 5
        d = f"M{x0} {y0} C{x0 - 6} {y0 - 22} {x0 + 6 - k * 3} {top + 18} {324 - k * 10} {top + 6}"
        col, op = (line, 0.28) if k % 2 else ("#FFFFFF", 0.22)
        s.path(d, stroke=col, sw=2, op=op)
        s.path(mirror_d(d), stroke=col, sw=2, op=op)
    volume(s, cols, top)
    gloss(s, "M240 %d C266 %d 300 %d 320 %d" % (top + 30, top + 12, top + 6, top + 6), 0.35, 10)


def bun(s, cols, line, cx, cy, r, curly=False):
    fill = s.rad([(0, cols[0]), (0.6, cols[1]), (1, cols[2])], cx - r * 0.3, cy - r * 0.4, r * 1.4)
    if curly:
        pts = []
        n = 14
        for i in range(n * 2):
            a = math.pi * i / n
            rr = r + (6 if i % 2 == 0 else -2)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        s.path(smooth(pts), fill=fill, stroke=line, sw=3)
        for i in range(7):
            a = 2.1 * i
            x, y = cx + r * 0.55 * math.cos(a), cy + r * 0.5 * math.sin(a)
            s.path(f"M{fmt(x - 8)} {fmt(y)} C{fmt(x - 6)} {fmt(y - 9)} {fmt(x + 6)} {fmt(y - 9)} {fmt(x + 8)} {fmt(y)}",
                   stroke=shade(cols[0], 1.2), sw=2.5, op=0.5)
    else:
        s.circle(cx, cy, r, fill=fill, stroke=line, sw=3)
        for k in (-0.45, 0, 0.45):
            s.path(f"M{fmt(cx - r * 0.8)} {fmt(cy + k * r)} C{fmt(cx - r * 0.3)} {fmt(cy + k * r - r * 0.35)} "
                   f"{fmt(cx + r * 0.3)} {fmt(cy + k * r - r * 0.35)} {fmt(cx + r * 0.8)} {fmt(cy + k * r)}",
                   stroke=line, sw=2.5, op=0.3)
        gloss(s, f"M{fmt(cx - r * 0.55)} {fmt(cy - r * 0.45)} C{fmt(cx - r * 0.3)} {fmt(cy - r * 0.75)} {fmt(cx + r * 0.2)} {fmt(cy - r * 0.75)} {fmt(cx + r * 0.4)} {fmt(cy - r * 0.6)}", 0.4, 7)


def braid(s, cols, line, pts, w=34, n=10):
    """A plait along the polyline: overlapping leaf-shaped sections."""
    path = sample(pts, n + 1) if len(pts) == 4 else pts
    for i in range(len(path) - 1):
        (x0, y0), (x1, y1) = path[i], path[i + 1]
        mxp, myp = (x0 + x1) / 2, (y0 + y1) / 2
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        side = 1 if i % 2 == 0 else -1
        ww = w * (1 - 0.35 * i / len(path))
        a = (x0 + nx * ww * 0.5 * side, y0 + ny * ww * 0.5 * side)
        b = (x1 - nx * ww * 0.5 * side, y1 - ny * ww * 0.5 * side)
        c1 = (mxp + nx * ww * 0.9 * side + dx * 0.1, myp + ny * ww * 0.9 * side + dy * 0.1)
        c2 = (mxp - nx * ww * 0.2 * side - dx * 0.2, myp - ny * ww * 0.2 * side - dy * 0.2)
        d = (f"M{fmt(a[0])} {fmt(a[1])} Q{fmt(c1[0])} {fmt(c1[1])} {fmt(b[0])} {fmt(b[1])} "
             f"Q{fmt(c2[0])} {fmt(c2[1])} {fmt(a[0])} {fmt(a[1])} Z")
        s.path(d, fill=s.vgrad([(0, cols[0]), (1, cols[2])], min(a[1], b[1]) - 10, max(a[1], b[1]) + 10), stroke=line, sw=2.5)


def flower_clip(s, cx, cy, petal="#FFB8D9", centre="#FFCB4F", line="#B81C6E", r=9):
    for i in range(5):
        a = 2 * math.pi * i / 5 - math.pi / 2
        s.circle(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.75, fill=petal, stroke=line, sw=2)
    s.circle(cx, cy, r * 0.5, fill=centre, stroke=line, sw=1.5)


# ------------------------------------------------------------------ the characters' own hair

def own_hair(i, ch, prefix):
    s = Svg(prefix=prefix)
    cols, line = ch["hair"], ch["hairline"]
    if i == 0:  # long wavy blonde, side fringe, pink flower clip
        draw_long(s, cols, line, length=700, amp=9, period=130, fringe="side")
        side_fringe(s, cols, line)
        flower_clip(s, 396, 150)
    elif i == 1:  # black bob with bangs and a gold clip
        bob(s, cols, line)
        s.path("M372 150 L404 136", stroke="#B8801E", sw=12)
        s.path("M372 150 L404 136", stroke="#FFD86A", sw=8)
        s.circle(382, 146, 2, fill="#FFFFFF")
        s.circle(394, 141, 2, fill="#FFFFFF")
    elif i == 2:  # two curly puffs with pink ties
        bun(s, cols, line, 232, 104, 50, curly=True)
        bun(s, cols, line, 408, 104, 50, curly=True)
        cap(s, cols, line, hairline_y=146, top=104)
        for x, a in ((262, -30), (378, 30)):
            s.ellipse(x, 138, 17, 9, fill="#F5569F", stroke="#8E1A5A", sw=2.5, rot=a)
            s.ellipse(x - 3, 135, 7, 3, fill="#FFFFFF", op=0.6, rot=a)
    elif i == 3:  # copper hair with a side part and a braid over the shoulder
        draw_long(s, cols, line, length=480, amp=4, period=140, fringe="side")
        side_fringe(s, cols, line, 200)
        braid(s, cols, line, ((448, 318), (470, 410), (460, 530), (444, 656)), w=40, n=11)
        s.ellipse(445, 662, 15, 10, fill="#FFCB4F", stroke="#8A5408", sw=2.5)
    elif i == 4:  # pink top bun with a lilac bow
        bun(s, cols, line, 320, 70, 44)
        cap(s, cols, line, hairline_y=148, top=98)
        bow(s, 320, 108, "#C59BF5", "#9A5FE0", "#4A1A6F", 1.0)
        s.path("M214 196 C204 214 206 228 212 236", stroke=line, sw=5)
        s.path(mirror_d("M214 196 C204 214 206 228 212 236"), stroke=line, sw=5)
    elif i == 5:  # long straight black hair, centre part, gold headband
        draw_long(s, cols, line, length=690, amp=0, fringe="centre", spread=4)
        s.path("M210 178 C232 118 280 104 320 104 C360 104 408 118 430 178", stroke="#8A5408", sw=13)
        s.path("M210 178 C232 118 280 104 320 104 C360 104 408 118 430 178", stroke="#FFCB4F", sw=9)
        s.path("M230 146 C254 120 286 110 310 108", stroke="#FFFFFF", sw=3, op=0.6)
        sparkle(s, 320, 104, 12, "#FFF6C8")
    return s


def bow(s, cx, cy, light, mid, line, k=1.0):
    l = (f"M{fmt(cx)} {fmt(cy)} C{fmt(cx - 20 * k)} {fmt(cy - 24 * k)} {fmt(cx - 46 * k)} {fmt(cy - 18 * k)} "
         f"{fmt(cx - 44 * k)} {fmt(cy)} C{fmt(cx - 46 * k)} {fmt(cy + 18 * k)} {fmt(cx - 20 * k)} {fmt(cy + 24 * k)} {fmt(cx)} {fmt(cy)} Z")
    g = s.vgrad([(0, light), (1, mid)], cy - 24 * k, cy + 24 * k)
    s.path(l, fill=g, stroke=line, sw=2.5)
    s.path(mirror_d(l, cx), fill=g, stroke=line, sw=2.5)
    s.path(f"M{fmt(cx - 34 * k)} {fmt(cy - 8 * k)} C{fmt(cx - 26 * k)} {fmt(cy - 14 * k)} {fmt(cx - 16 * k)} {fmt(cy - 12 * k)} {fmt(cx - 10 * k)} {fmt(cy - 6 * k)}",
           stroke="#FFFFFF", sw=3 * k, op=0.6)
    s.ellipse(cx, cy, 9 * k, 11 * k, fill=mid, stroke=line, sw=2.5)

