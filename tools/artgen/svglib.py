"""Small SVG writer for the dress-up art: paths, gradients in user space, mirroring, smooth curves,
offset strokes and convex clipping, all within what the game's rasteriser draws."""

import math
import re

W, H = 640, 1600          # the shared body canvas
MID = W / 2               # the body's axis of symmetry


def fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


class Svg:
    def __init__(self, w=W, h=H, prefix="g"):
        self.w, self.h = w, h
        self.prefix = prefix
        self.defs = []
        self.els = []
        self.n = 0
        self.box = [math.inf, math.inf, -math.inf, -math.inf]
        self.ebox = []          # the bounding box of each element, in step with els
        self._last = None

    # -- bounding box of everything drawn (used for the thumbnails' crop)
    def grow(self, x0, y0, x1, y1):
        self._last = (x0, y0, x1, y1)
        b = self.box
        b[0], b[1], b[2], b[3] = min(b[0], x0), min(b[1], y0), max(b[2], x1), max(b[3], y1)

    def _grow_d(self, d, pad):
        nums = [float(t) for t in re.findall(r"-?\d+(?:\.\d+)?", d)]
        xs, ys = nums[0::2], nums[1::2]
        if xs:
            self.grow(min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)

    def _id(self):
        self.n += 1
        return f"{self.prefix}{self.n}"

    def lin(self, stops, x1, y1, x2, y2):
        gid = self._id()
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" y1="{fmt(y1)}" '
                         f'x2="{fmt(x2)}" y2="{fmt(y2)}">{_stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def vgrad(self, stops, y1, y2):
        return self.lin(stops, 0, y1, 0, y2)

    def rad(self, stops, cx, cy, r, fx=None, fy=None, sy=1.0):
        gid = self._id()
        extra = ""
        if fx is not None:
            extra += f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
        if sy != 1.0:
            extra += f' gradientTransform="matrix(1 0 0 {sy:.4f} 0 {fmt(cy * (1 - sy))})"'
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(cx)}" cy="{fmt(cy)}" '
                         f'r="{fmt(r)}"{extra}>{_stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _style(fill, stroke, sw, op, fop, extra):
        a = f' fill="{fill if fill else "none"}"'
        if stroke:
            a += f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linecap="round" stroke-linejoin="round"'
        if op is not None and op < 1:
            a += f' opacity="{op:.2f}"'
        if fop is not None and fop < 1:
            a += f' fill-opacity="{fop:.2f}"'
        return a + extra

    def path(self, d, fill=None, stroke=None, sw=3, op=None, fop=None, evenodd=False, extra=""):
        if evenodd:
            extra += ' fill-rule="evenodd"'
        self._grow_d(d, (sw / 2 if stroke else 0))
        self._add(f'<path d="{d}"{self._style(fill, stroke, sw, op, fop, extra)}/>')

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=3, op=None):
        self.grow(cx - r, cy - r, cx + r, cy + r)
        self._add(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{self._style(fill, stroke, sw, op, None, "")}/>')

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=3, op=None, rot=0):
        self.grow(cx - max(rx, ry), cy - max(rx, ry), cx + max(rx, ry), cy + max(rx, ry))
        extra = f' transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})"' if rot else ""
        self._add(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"'
                        f'{self._style(fill, stroke, sw, op, None, extra)}/>')

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=3, op=None):
        self.grow(x, y, x + w, y + h)
        self._add(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}"'
                        f'{self._style(fill, stroke, sw, op, None, "")}/>')

    def raw(self, s):
        self._last = None
        self._add(s)

    def _add(self, el):
        self.els.append(el)
        self.ebox.append(self._last)
        self._last = None

    def within(self, x, y, size, min_size=0.0):
        """Defs and the elements whose centre lies inside the square (for icons of one feature),
        leaving out those smaller than min_size (too small to see where the picture is shown); a
        sparkle or a fleck drawn as a path must be half as big again, a dot (a polka dot) need not."""
        keep = []
        for el, b in zip(self.els, self.ebox):
            least = min_size if el.startswith(("<circle", "<ellipse")) else min_size * 1.5
            if b is None or (x <= (b[0] + b[2]) / 2 <= x + size and y <= (b[1] + b[3]) / 2 <= y + size
                             and max(b[2] - b[0], b[3] - b[1]) >= least):
                keep.append(el)
        return self._with_defs(keep)

    def _with_defs(self, keep):
        used = set(re.findall(r"url\(#([^)]+)\)", "".join(keep)))
        defs = [d for d in self.defs if re.search(r'id="([^"]+)"', d).group(1) in used]
        return ("<defs>\n" + "\n".join(defs) + "\n</defs>\n" if defs else "") + "\n".join(keep)

    def seen(self, min_size):
        """Defs and the elements at least min_size across (a thumbnail drops what it cannot show)."""
        return self.within(-1e9, -1e9, 2e9, min_size)

    def body(self):
        """Defs and elements without the outer tag (for icons that embed a drawing)."""
        out = []
        if self.defs:
            out.append("<defs>\n" + "\n".join(self.defs) + "\n</defs>")
        out.extend(self.els)
        return "\n".join(out)

    def text(self, view=None, size=None):
        vx, vy, vw, vh = view if view else (0, 0, self.w, self.h)
        ow, oh = size if size else (vw, vh)
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(ow)}" height="{fmt(oh)}" '
                f'viewBox="{fmt(vx)} {fmt(vy)} {fmt(vw)} {fmt(vh)}">')
        return head + "\n" + self.body() + "\n</svg>\n"


def _stops(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else None
        a = f' stop-opacity="{op:.2f}"' if op is not None and op < 1 else ""
        out.append(f'<stop offset="{off:g}" stop-color="{col}"{a}/>')
    return "".join(out)


# ---------------------------------------------------------------- geometry helpers

def mirror_d(d, axis=MID):
    """Mirrors an absolute path (M L C Q Z only) about the vertical line x = axis."""
    out, i = [], 0
    for tok in re.findall(r"[MLCQZ]|-?\d+(?:\.\d+)?", d):
        if tok in "MLCQZ":
            out.append(tok)
            continue
        v = float(tok)
        out.append(fmt(2 * axis - v) if i % 2 == 0 else fmt(v))
        i += 1
    return " ".join(out)


def mx(x):
    return 2 * MID - x


def poly(points, closed=True):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth(points, closed=True, tension=1.0):
    """Catmull-Rom through the points, written as cubic Beziers."""
    n = len(points)
    if n < 2:
        return ""
    d = [f"M{fmt(points[0][0])} {fmt(points[0][1])}"]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[-1]
        t = tension / 6
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(p2[0])} {fmt(p2[1])}")
    if closed:
        d.append("Z")
    return " ".join(d)


def bez(p0, p1, p2, p3, t):
    u = 1 - t
    return (u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
            u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1])


def sample(curve, n):
    return [bez(*curve, i / (n - 1)) for i in range(n)]


def normals(pts):
    out = []
    for i in range(len(pts)):
        a = pts[max(0, i - 1)]
        b = pts[min(len(pts) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        out.append((dy / ln, -dx / ln))
    return out


def ribbon(pts, widths, side=0.0):
    """A filled band along a polyline; widths per point; side shifts the band along the normal (-1..1)."""
    ns = normals(pts)
    left, right = [], []
    for (x, y), (nx, ny), w in zip(pts, ns, widths):
        o = side * w / 2
        left.append((x + nx * (w / 2 + o), y + ny * (w / 2 + o)))
        right.append((x - nx * (w / 2 - o), y - ny * (w / 2 - o)))
    return left + right[::-1]


def taper(n, w0, w1, w2=None):
    """Widths along n points: from w0 to w1 (to w2 at the end when given, through w1 in the middle)."""
    out = []
    for i in range(n):
        t = i / (n - 1)
        if w2 is None:
            out.append(w0 + (w1 - w0) * t)
        else:
            out.append(w0 + (w1 - w0) * (t / 0.5) if t < 0.5 else w1 + (w2 - w1) * ((t - 0.5) / 0.5))
    return out


def circle_pts(cx, cy, r, n=40, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def clip_convex(subject, clip):
    """Sutherland-Hodgman: the part of polygon `subject` inside the convex polygon `clip`."""
    def inside(p, a, b, s):
        return s * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0

    def cross(p1, p2, a, b):
        x1, y1, x2, y2 = p1[0], p1[1], p2[0], p2[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-9:
            return p2
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    area = sum(clip[i][0] * clip[(i + 1) % len(clip)][1] - clip[(i + 1) % len(clip)][0] * clip[i][1]
               for i in range(len(clip)))
    s = 1 if area > 0 else -1
    out = subject
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        prev = inp[-1]
        for p in inp:
            if inside(p, a, b, s):
                if not inside(prev, a, b, s):
                    out.append(cross(prev, p, a, b))
                out.append(p)
            elif inside(prev, a, b, s):
                out.append(cross(prev, p, a, b))
            prev = p
    return out


def star(cx, cy, r, k=0.38, points=4, rot=0.0):
    pts = []
    for i in range(points * 2):
        a = rot + math.pi * i / points - math.pi / 2
        rr = r if i % 2 == 0 else r * k
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts)


def sparkle(svg, cx, cy, r, col="#FFFFFF", op=None):
    # a few sizes only: sparkles of one size have the same relative outline, which compresses
    r = math.floor(r + 0.5) if r >= 3 else math.floor(r * 2 + 0.5) / 2
    svg.path(star(round(cx), round(cy), r, 0.3), fill=col, op=op)


def shade(col, f):
    """Darkens (f < 1) or lightens (f > 1) a #RRGGBB colour."""
    r, g, b = int(col[1:3], 16), int(col[3:5], 16), int(col[5:7], 16)
    if f <= 1:
        r, g, b = r * f, g * f, b * f
    else:
        t = f - 1
        r, g, b = r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t
    return "#%02X%02X%02X" % (int(max(0, min(255, r))), int(max(0, min(255, g))), int(max(0, min(255, b))))


def retint(col, hue=None, shift=0.0, sat=1.0, light=1.0, grey=0.12):
    """A #RRGGBB colour moved in hue (to `hue` degrees, or by `shift`), saturation and lightness.
    Greys, whites and blacks stay as they are unless `grey` is 0, so highlights and outlines keep."""
    import colorsys
    r, g, b = (int(col[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    if s < grey or l > 0.97:
        return col
    h = ((hue / 360.0) if hue is not None else h + shift / 360.0) % 1.0
    s = max(0.0, min(1.0, s * sat))
    l = max(0.0, min(1.0, l * light if light <= 1 else l + (1 - l) * (light - 1)))
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def recolor(svg, fn):
    """Every colour of a drawing passed through fn: a family's shape in another colourway."""
    sub = lambda text: re.sub(r"#[0-9A-Fa-f]{6}\b", lambda m: fn(m.group(0).upper()), text)
    svg.defs = [sub(d) for d in svg.defs]
    svg.els = [sub(e) for e in svg.els]
    return svg


_TOKEN = re.compile(r"[A-Za-z]|-?\d*\.?\d+(?:e-?\d+)?")
_ARITY = {"M": 2, "L": 2, "C": 6, "Q": 4, "Z": 0}


_fmt = fmt


def relative_d(d):
    """Path data with every step after the first move made relative. A shape drawn again elsewhere
    (a sparkle, a petal, a mirrored half) then reads the same after its first point, which the
    download's compression finds; the numbers are also shorter. Data using other commands is kept."""
    toks = _TOKEN.findall(d)
    if any(t.isalpha() and t not in _ARITY for t in toks):
        return d
    out, i, cmd, first = [], 0, None, True
    cx = cy = sx = sy = 0.0

    def fmt(v):
        s = _fmt(v)
        return "0" if s == "-0" else s
    while i < len(toks):
        if toks[i] in _ARITY:
            cmd = toks[i]
            i += 1
            if cmd == "Z":
                out.append("z")
                cx, cy = sx, sy
                continue
        n = _ARITY[cmd]
        nums = [float(v) for v in toks[i:i + n]]
        i += n
        if cmd == "M":
            out.append(f"M{fmt(nums[0])} {fmt(nums[1])}" if first else f"m{fmt(nums[0] - cx)} {fmt(nums[1] - cy)}")
            first = False
            cx, cy = sx, sy = nums
            cmd = "L"      # further pairs after a move are lines
            continue
        out.append(cmd.lower() + " ".join(f"{fmt(nums[k] - cx)} {fmt(nums[k + 1] - cy)}" for k in range(0, n, 2)))
        cx, cy = nums[-2], nums[-1]
    return "".join(out).replace(" -", "-")


def compact(text):
    """A picture's text as written out: path data made relative (see relative_d)."""
    return re.sub(r' d="([^"]*)"', lambda m: f' d="{relative_d(m.group(1))}"', text)
