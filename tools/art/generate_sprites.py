#!/usr/bin/env python3
"""Writes every picture of the game as SVG under assets/sprites/.

    python3 tools/art/generate_sprites.py [OUTPUT_DIR]

The pictures are drawn in code so that the twelve pipe pieces, the plugs and the main pipe share one
geometry and one shading: a pipe is 72 units wide in a 256-unit cell and leaves every open side exactly at
the middle of that edge, so neighbouring pieces join without a seam.

Everything stays inside what SDL2_image's nanosvg rasteriser draws correctly: path, rect, circle, ellipse,
line, polygon and g with transform, solid and gradient paint, opacity attributes. No text, filters, masks,
clip paths, style sheets, patterns, <use> or images.

Pieces, plugs and main pipes are drawn light (white and light greys): the game tints them by
multiplication, white when dry and (0.5, 0.5, 1) when water runs through them. Icons are plain white for
the same reason. Backgrounds, logos, the banner and the tutorial pictures carry their own colours.
"""

import math
import os
import random
import sys

# --------------------------------------------------------------------------------------------------
# Document

class Svg:
    """One SVG document: gradients in <defs>, shapes in drawing order."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.ids = set()

    def gradient(self, markup_id, markup):
        if markup_id not in self.ids:
            self.ids.add(markup_id)
            self.defs.append(markup)
        return f"url(#{markup_id})"

    def add(self, *fragments):
        self.body.extend(fragments)

    def text(self):
        lines = [
            '<?xml version="1.0" encoding="UTF-8"?>',
            # Stretched to whatever box shows it, as the desktop stretches its textures: the picture says
            # so itself, since WebKit draws only a corner of an address that asks for it in a fragment.
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
            f'viewBox="0 0 {self.width} {self.height}" preserveAspectRatio="none">',
        ]
        if self.defs:
            lines.append("<defs>")
            lines.extend(self.defs)
            lines.append("</defs>")
        lines.extend(self.body)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


def num(value):
    """Short, exact-enough number text."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(**named):
    parts = []
    for key, value in named.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{num(value) if isinstance(value, float) else value}"')
    return " ".join(parts)


def stops(pairs):
    out = []
    for entry in pairs:
        offset, colour = entry[0], entry[1]
        opacity = entry[2] if len(entry) > 2 else None
        extra = f' stop-opacity="{num(opacity)}"' if opacity is not None else ""
        out.append(f'<stop offset="{num(offset)}" stop-color="{colour}"{extra}/>')
    return "".join(out)


def linear(svg, gid, x1, y1, x2, y2, pairs, user_space=True):
    units = 'gradientUnits="userSpaceOnUse" ' if user_space else ""
    return svg.gradient(gid, f'<linearGradient id="{gid}" {units}x1="{num(x1)}" y1="{num(y1)}" '
                             f'x2="{num(x2)}" y2="{num(y2)}">{stops(pairs)}</linearGradient>')


def radial(svg, gid, cx, cy, r, pairs, fx=None, fy=None, user_space=True):
    units = 'gradientUnits="userSpaceOnUse" ' if user_space else ""
    focus = ""
    if fx is not None:
        focus = f' fx="{num(fx)}" fy="{num(fy)}"'
    return svg.gradient(gid, f'<radialGradient id="{gid}" {units}cx="{num(cx)}" cy="{num(cy)}" '
                             f'r="{num(r)}"{focus}>{stops(pairs)}</radialGradient>')


def path(d, **named):
    return f'<path d="{d}" {attrs(**named)}/>'


def rect(x, y, w, h, rx=0, **named):
    corner = f' rx="{num(rx)}"' if rx else ""
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{corner} {attrs(**named)}/>'


def circle(cx, cy, r, **named):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {attrs(**named)}/>'


def ellipse(cx, cy, rx, ry, **named):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {attrs(**named)}/>'


def polygon(points, **named):
    text = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polygon points="{text}" {attrs(**named)}/>'


def group(fragments, transform=None, **named):
    head = f'<g transform="{transform}"' if transform else "<g"
    extra = attrs(**named)
    head += (" " + extra if extra else "") + ">"
    return head + "".join(fragments) + "</g>"


def rounded_polygon_path(points, radius):
    """A closed path through the points with every corner rounded by a quadratic curve."""
    n = len(points)
    d = []
    for i in range(n):
        prev_pt, pt, next_pt = points[i - 1], points[i], points[(i + 1) % n]
        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            length = math.hypot(dx, dy)
            k = min(dist, length / 2) / length
            return (a[0] + dx * k, a[1] + dy * k)
        a = toward(pt, prev_pt, radius)
        b = toward(pt, next_pt, radius)
        d.append(("M" if i == 0 else "L") + f"{num(a[0])} {num(a[1])}")
        d.append(f"Q{num(pt[0])} {num(pt[1])} {num(b[0])} {num(b[1])}")
    return "".join(d) + "Z"


# --------------------------------------------------------------------------------------------------
# Colours

def hex_to_rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in rgb)


def multiply(colour, tint):
    """What the game's tint does to a colour: channel-wise multiplication."""
    return rgb_to_hex(c * t for c, t in zip(hex_to_rgb(colour), tint))


DRY = (1.0, 1.0, 1.0)
WET = (0.5, 0.5, 1.0)


class PipePalette:
    """The light greys of a pipe piece, optionally pre-tinted (for the untinted tutorial pictures)."""

    def __init__(self, tint=DRY, name="dry"):
        t = lambda c: multiply(c, tint)
        self.name = name
        self.cell_rim = t("#cfd4dc")
        self.cell_top = t("#e0e4ea")
        self.cell_bottom = t("#d3d8e0")
        self.outline = t("#98a1b1")
        self.pipe_edge = t("#bdc4cf")
        self.pipe_mid = t("#e6e9ee")
        self.pipe_light = t("#ffffff")
        self.collar_edge = t("#aeb6c3")
        self.collar_mid = t("#f4f6f8")
        self.hub_light = t("#ffffff")
        self.hub_mid = t("#eef1f5")
        self.hub_edge = t("#c6cdd7")
        self.cap_light = t("#ffffff")
        self.cap_edge = t("#c2c9d3")
        self.bolt = t("#a7afbc")


# --------------------------------------------------------------------------------------------------
# Pipe geometry in a 256 cell

CELL = 256
HALF = CELL / 2
PIPE = 72           # width of every pipe, plug mouth and main pipe
OUTLINE = 4         # darker rim on each side of a pipe
COLLAR = 88         # width of the ring near every open mouth
MARGIN = 5          # transparent border around the rounded cell, so the dark background shows as grid lines
OVERSHOOT = 4       # pipes run a little past the edge; the picture's border cuts them exactly at the edge
LEAD = 32           # straight run of a bend before it curves, so its collar lines up with the neighbour's

MOUTH = {"n": (HALF, 0), "e": (CELL, HALF), "s": (HALF, CELL), "w": (0, HALF)}
OUTWARD = {"n": (0, -1), "e": (1, 0), "s": (0, 1), "w": (-1, 0)}
OPPOSITE = {"n": "s", "s": "n", "e": "w", "w": "e"}


def beyond(side, distance):
    """The point on the pipe's centre line `distance` units outside the mouth of a side (inside if < 0)."""
    (x, y), (dx, dy) = MOUTH[side], OUTWARD[side]
    return (x + dx * distance, y + dy * distance)


class Segment:
    """A piece of a pipe's centre line: a straight line or a quarter circle, measured in length.
    `mouth` names the open side that the segment's start runs out of, if any."""

    def __init__(self, start, end, centre=None, mouth=None):
        self.start = start
        self.end = end
        self.centre = centre
        self.mouth = mouth
        if centre is None:
            self.length = math.dist(start, end)
        else:
            self.radius = math.dist(centre, start)
            self.a0 = math.atan2(start[1] - centre[1], start[0] - centre[0])
            a1 = math.atan2(end[1] - centre[1], end[0] - centre[0])
            self.delta = (a1 - self.a0 + math.pi) % (2 * math.pi) - math.pi
            self.length = abs(self.delta) * self.radius

    def point(self, s):
        k = s / self.length
        if self.centre is None:
            return (self.start[0] + (self.end[0] - self.start[0]) * k,
                    self.start[1] + (self.end[1] - self.start[1]) * k)
        a = self.a0 + self.delta * k
        return (self.centre[0] + self.radius * math.cos(a), self.centre[1] + self.radius * math.sin(a))

    def d(self, s0=0.0, s1=None):
        s1 = self.length if s1 is None else s1
        p0, p1 = self.point(s0), self.point(s1)
        if self.centre is None:
            return f"M{num(p0[0])} {num(p0[1])}L{num(p1[0])} {num(p1[1])}"
        sweep = 1 if self.delta > 0 else 0
        r = num(self.radius)
        return f"M{num(p0[0])} {num(p0[1])}A{r} {r} 0 0 {sweep} {num(p1[0])} {num(p1[1])}"

    def paint(self, svg, prefix, width, pairs):
        """Gradient that shades the segment across its width, the same profile for lines and bends."""
        half = width / 2
        if self.centre is None:
            if self.start[1] == self.end[1]:
                y = self.start[1]
                return linear(svg, f"{prefix}-h{num(y)}-{width}", 0, y - half, 0, y + half, pairs)
            x = self.start[0]
            return linear(svg, f"{prefix}-v{num(x)}-{width}", x - half, 0, x + half, 0, pairs)
        # A radial gradient around the bend's centre: inner edge to outer edge of the pipe.
        inner, outer = self.radius - half, self.radius + half
        scaled = [(inner / outer + (1 - inner / outer) * p[0],) + tuple(p[1:]) for p in pairs]
        cx, cy = self.centre
        return radial(svg, f"{prefix}-r{num(cx)}-{num(cy)}-{width}", cx, cy, outer, scaled)


def pipe_profile(p):
    """Across a pipe: darker edges, a soft bright middle. Symmetric, so every join matches."""
    return [(0, p.pipe_edge), (0.2, p.pipe_mid), (0.42, p.pipe_light), (0.58, p.pipe_light),
            (0.8, p.pipe_mid), (1, p.pipe_edge)]


def collar_profile(p):
    return [(0, p.collar_edge), (0.3, p.collar_mid), (0.5, p.pipe_light), (0.7, p.collar_mid), (1, p.collar_edge)]


def segments_for(sides):
    """Centre-line segments of a piece, given its open sides ("se", "ns", "nes", "nesw"), and whether
    the arms meet under a hub. Segments that touch an open side start there, a little outside it."""
    sides = [side for side in "nesw" if side in sides]
    if len(sides) == 2:
        a, b = sides
        if OPPOSITE[a] == b:
            return [Segment(beyond(a, OVERSHOOT), beyond(b, OVERSHOOT), mouth=a)], False
        # A bend: straight from each mouth for LEAD units, then a quarter circle of radius 128 - LEAD.
        ja, jb = beyond(a, -LEAD), beyond(b, -LEAD)
        centre = (ja[0] + jb[0] - HALF, ja[1] + jb[1] - HALF)
        # the straight runs reach 1 unit into the curve, so no seam shows where they meet
        return [Segment(beyond(a, OVERSHOOT), beyond(a, -LEAD - 1), mouth=a),
                Segment(beyond(b, OVERSHOOT), beyond(b, -LEAD - 1), mouth=b),
                Segment(ja, jb, centre)], False
    # Junctions: one arm from every open side to the centre, meeting under a round hub.
    return [Segment(beyond(side, OVERSHOOT), (HALF, HALF), mouth=side) for side in sides], True


def pipe_body(svg, p, segments, prefix):
    out = []
    for seg in segments:
        out.append(path(seg.d(), fill="none", stroke=p.outline, stroke_width=PIPE + 2 * OUTLINE))
    for seg in segments:
        out.append(path(seg.d(), fill="none", stroke=seg.paint(svg, prefix + "-pipe", PIPE, pipe_profile(p)),
                        stroke_width=PIPE))
    return out


def collars(svg, p, segments, prefix):
    """A ring near each open mouth, like the coupling of two pipe lengths; a straight piece has one
    at both ends."""
    out = []
    near, far = OVERSHOOT + 14, OVERSHOOT + 30
    spans = []
    for seg in segments:
        if seg.mouth is None:
            continue
        spans.append((seg, near, far))
        if seg.centre is None and seg.length > CELL:  # a straight piece also leaves by its far end
            spans.append((seg, seg.length - far, seg.length - near))
    for seg, s0, s1 in spans:
        out.append(path(seg.d(max(0.0, s0 - 3), min(seg.length, s1 + 3)), fill="none", stroke=p.outline,
                        stroke_width=COLLAR + 2 * OUTLINE))
        out.append(path(seg.d(s0, s1), fill="none",
                        stroke=seg.paint(svg, prefix + "-collar", COLLAR, collar_profile(p)),
                        stroke_width=COLLAR))
    return out


def cell_background(svg, p, prefix):
    m = MARGIN
    size = CELL - 2 * m
    fill = linear(svg, f"{prefix}-cell", 0, m, 0, CELL - m, [(0, p.cell_top), (1, p.cell_bottom)])
    return [
        rect(m, m, size, size, 26, fill=p.cell_rim),
        rect(m + 6, m + 6, size - 12, size - 12, 21, fill=fill),
    ]


def hub(svg, p, prefix, cap=None, centre=(HALF, HALF)):
    """The round fitting where the arms of a T or a cross meet; a cross also shows a square cap,
    aligned or turned by 45 degrees, so that its two pictures differ as it turns."""
    cx, cy = centre
    # Lit from the upper left. Gradients stay in user space: nanosvg places bounding-box ones differently.
    dome = radial(svg, f"{prefix}-hub", cx - 10, cy - 15, 78, [(0, p.hub_light), (0.5, p.hub_mid), (1, p.hub_edge)])
    out = [
        circle(cx, cy, 56, fill=p.outline),
        circle(cx, cy, 52, fill=dome),
        circle(cx, cy, 41, fill="none", stroke=p.outline, stroke_width=3, stroke_opacity=0.45),
    ]
    if cap is not None:
        cap_fill = radial(svg, f"{prefix}-cap", cx - 8, cy - 10, 50, [(0, p.cap_light), (1, p.cap_edge)])
        s = 26
        angle = math.radians(45 if cap == "turned" else 0)
        pts = [(cx + x * math.cos(angle) - y * math.sin(angle), cy + x * math.sin(angle) + y * math.cos(angle))
               for x, y in ((-s, -s), (s, -s), (s, s), (-s, s))]
        out.append(path(rounded_polygon_path(pts, 9), fill=cap_fill, stroke=p.outline, stroke_width=4,
                        stroke_linejoin="round"))
        out.append(circle(cx, cy, 7, fill=p.bolt))
    else:
        out.append(circle(cx, cy, 9, fill=p.bolt))
    return out


def piece(svg, p, key, prefix=None):
    """The fragments of one pipe piece (without the svg wrapper), e.g. key "se" or "swne"."""
    prefix = prefix or p.name
    segments, junction = segments_for(set(key))
    out = cell_background(svg, p, prefix)
    out += pipe_body(svg, p, segments, prefix)
    out += collars(svg, p, segments, prefix)
    if junction:
        cap = None
        if len(set(key)) == 4:
            cap = "square" if key == "nesw" else "turned"
        out += hub(svg, p, prefix, cap)
    return out


def small_piece(svg, p, key, prefix=None):
    """A piece with the same geometry but no collars or caps, for pictures where it is drawn tiny; a key
    with one side is a dead end with a round cap."""
    prefix = (prefix or p.name) + "-small"
    segments, junction = segments_for(set(key))
    out = cell_background(svg, p, prefix)
    out += pipe_body(svg, p, segments, prefix)
    if junction:
        out += [circle(HALF, HALF, 52, fill=p.outline), circle(HALF, HALF, 46, fill=p.hub_mid)]
    return out


def plug(svg, p, side, prefix=None):
    """An end cap over the pipe mouth on one side; drawn for the north side and turned into place."""
    prefix = prefix or p.name
    width, depth = 104, 36
    x0 = HALF - width / 2
    body = linear(svg, f"{prefix}-plug", x0, 0, x0 + width, 0,
                  [(0, p.cap_edge), (0.3, p.collar_mid), (0.5, p.cap_light), (0.7, p.collar_mid),
                   (1, p.cap_edge)])
    shapes = [
        rect(x0 - 4, -8, width + 8, depth + 12, 14, fill=p.outline),
        rect(x0, -8, width, depth + 8, 11, fill=body),
        rect(x0 + 10, depth - 12, width - 20, 4, 2, fill=p.outline, opacity=0.5),
        circle(HALF - 30, 14, 5, fill=p.bolt),
        circle(HALF + 30, 14, 5, fill=p.bolt),
    ]
    turn = {"north": 0, "east": 90, "south": 180, "west": 270}[side]
    return [group(shapes, transform=f"rotate({turn} {num(HALF)} {num(HALF)})")] if turn else shapes


def main_pipe(svg, p, prefix=None):
    """One length of the main pipe: full height, flanges at both ends that meet the next length's."""
    prefix = (prefix or p.name) + "-main"
    seg = Segment((HALF, -OVERSHOOT), (HALF, CELL + OVERSHOOT))
    out = pipe_body(svg, p, [seg], prefix)
    width, depth = 104, 14
    x0 = HALF - width / 2
    flange = linear(svg, f"{prefix}-flange", x0, 0, x0 + width, 0,
                    [(0, p.collar_edge), (0.3, p.collar_mid), (0.5, p.pipe_light), (0.7, p.collar_mid),
                     (1, p.collar_edge)])
    for top in (True, False):
        y = 0 if top else CELL - depth
        out.append(rect(x0 - 4, y - (4 if top else 0), width + 8, depth + 4, 4, fill=p.outline))
        out.append(rect(x0, y - (4 if top else -2), width, depth + 2, 3, fill=flange))
        for bx in (x0 + 12, x0 + width - 12):
            out.append(circle(bx, y + depth / 2, 4, fill=p.bolt))
    # A faint seam halfway, so a long column reads as a big riveted pipe rather than a bar.
    out.append(rect(HALF - PIPE / 2, HALF - 3, PIPE, 6, 0, fill=p.outline, opacity=0.35))
    return out


# --------------------------------------------------------------------------------------------------
# Pieces, plugs, main pipe

TILE_KEYS = ["se", "sw", "ew", "nesw", "swne", "ne", "nw", "ns", "esw", "nes", "wne", "nsw"]


def write(out_dir, name, svg):
    target = os.path.join(out_dir, name + ".svg")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(svg.text())


def make_tiles(out_dir):
    for key in TILE_KEYS:
        svg = Svg(CELL, CELL)
        svg.add(*piece(svg, PipePalette(), key))
        write(out_dir, f"tiles/{key}", svg)
    for side in ("north", "east", "south", "west"):
        svg = Svg(CELL, CELL)
        svg.add(*plug(svg, PipePalette(), side))
        write(out_dir, f"plugs/{side}", svg)
    svg = Svg(CELL, CELL)
    svg.add(*main_pipe(svg, PipePalette()))
    write(out_dir, "pipes/main", svg)
    for key in TILE_KEYS:
        svg = Svg(CELL, CELL)
        svg.add(*wet_mark(key))
        write(out_dir, f"marks/{key}", svg)


MARK_LIGHT = "#ffffff"
MARK_EDGE = "#0b1a33"


def wet_mark(key):
    """The marker of a wet piece in the colour-blind-safe and high-contrast looks: a line of bubbles along
    the middle of every pipe, white with a dark rim, so that a wet piece differs from a dry one by a
    pattern as well as by its much darker tint. Drawn untinted over the piece."""
    segments, junction = segments_for(set(key))
    spacing, radius = 46, 12
    out = []
    for seg in segments:
        count = max(1, int((seg.length - 2 * OVERSHOOT) // spacing))
        start = (seg.length - (count - 1) * spacing) / 2
        for i in range(count):
            s = start + i * spacing
            x, y = seg.point(s)
            if junction and math.dist((x, y), (HALF, HALF)) < 60:
                continue  # the hub carries its own bubble
            out.append(circle(x, y, radius + 4, fill=MARK_EDGE))
            out.append(circle(x, y, radius, fill=MARK_LIGHT))
    if junction:
        out.append(circle(HALF, HALF, 22, fill=MARK_EDGE))
        out.append(circle(HALF, HALF, 17, fill=MARK_LIGHT))
    return out


# --------------------------------------------------------------------------------------------------
# Backgrounds and the starburst: round designs, because the game turns them slowly.

def wedge(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    return f"M{num(cx)} {num(cy)}L{num(x0)} {num(y0)}L{num(x1)} {num(y1)}Z"


def make_backgrounds(out_dir):
    size = 1024
    c = size / 2
    reach = 760  # beyond the corners, so the turning square never shows an edge

    # Menu: deep teal with soft rays and a glow in the middle, behind the title.
    svg = Svg(size, size)
    base = radial(svg, "base", c, c, c, [(0, "#1d5a6e"), (0.55, "#123a52"), (1, "#0b2136")])
    svg.add(rect(0, 0, size, size, fill=base))
    rays = radial(svg, "rays", c, c, reach, [(0, "#bfefff", 0.08), (0.6, "#bfefff", 0.04), (1, "#bfefff", 0)])
    count = 18
    for i in range(count):
        a = 2 * math.pi * i / count
        svg.add(path(wedge(c, c, reach, a, a + math.pi / count), fill=rays))
    for r, opacity in ((150, 0.07), (290, 0.05), (430, 0.04)):
        svg.add(circle(c, c, r, fill="none", stroke="#d8f6ff", stroke_width=2, stroke_opacity=opacity))
    glow = radial(svg, "glow", c, c, 360, [(0, "#7fd6e8", 0.22), (1, "#7fd6e8", 0)])
    svg.add(circle(c, c, 360, fill=glow))
    write(out_dir, "background/menu", svg)

    # Game: calmer navy, concentric ripples and very faint rays, so the board stays in front.
    svg = Svg(size, size)
    base = radial(svg, "base", c, c, c, [(0, "#173a57"), (0.6, "#10283f"), (1, "#0a1a2c")])
    svg.add(rect(0, 0, size, size, fill=base))
    rays = radial(svg, "rays", c, c, reach, [(0, "#9fd8ff", 0.05), (1, "#9fd8ff", 0)])
    count = 12
    for i in range(count):
        a = 2 * math.pi * i / count
        svg.add(path(wedge(c, c, reach, a, a + math.pi / count), fill=rays))
    for i, r in enumerate(range(70, 760, 62)):
        opacity = 0.06 if i % 2 == 0 else 0.035
        svg.add(circle(c, c, r, fill="none", stroke="#a8dcff", stroke_width=10 if i % 3 == 0 else 3,
                       stroke_opacity=opacity))
    write(out_dir, "background/game", svg)


def make_starburst(out_dir):
    size = 1024
    c = size / 2
    svg = Svg(size, size)
    ray = radial(svg, "ray", c, c, c, [(0, "#ffffff", 0.95), (0.35, "#ffffff", 0.6), (1, "#ffffff", 0)])
    count = 16
    for i in range(count):
        a = 2 * math.pi * i / count
        svg.add(path(wedge(c, c, c, a - math.pi / count / 2, a + math.pi / count / 2), fill=ray))
    core = radial(svg, "core", c, c, 220, [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
    svg.add(circle(c, c, 220, fill=core))
    write(out_dir, "effects/starburst", svg)


# --------------------------------------------------------------------------------------------------
# User interface: light buttons, a dark glassy panel, the win banner

def make_ui(out_dir):
    # Wide button: a pill with a darker lip underneath, so it reads as something to press.
    svg = Svg(512, 160)
    face = linear(svg, "face", 0, 8, 0, 136, [(0, "#ffffff"), (0.55, "#eef2f6"), (1, "#dce3eb")])
    svg.add(rect(8, 16, 496, 136, 68, fill="#000000", fill_opacity=0.22),
            rect(8, 8, 496, 136, 68, fill="#aeb9c7"),
            rect(8, 8, 496, 128, 64, fill=face),
            rect(40, 18, 432, 34, 17, fill="#ffffff", fill_opacity=0.7))
    write(out_dir, "ui/button", svg)

    svg = Svg(160, 160)
    face = linear(svg, "face", 0, 8, 0, 144, [(0, "#ffffff"), (0.55, "#eef2f6"), (1, "#dce3eb")])
    svg.add(rect(8, 16, 144, 136, 38, fill="#000000", fill_opacity=0.22),
            rect(8, 8, 144, 144, 38, fill="#aeb9c7"),
            rect(8, 8, 144, 136, 36, fill=face),
            rect(26, 16, 108, 28, 14, fill="#ffffff", fill_opacity=0.7))
    write(out_dir, "ui/button-small", svg)

    # Keyboard cursor over a board tile: a warm rounded frame on a dark outline, so that it shows on
    # light pieces, on blue water and on the dark background alike, with a faint warm wash inside.
    svg = Svg(256, 256)
    svg.add(rect(10, 10, 236, 236, 34, fill="none", stroke="#061320", stroke_opacity=0.85, stroke_width=20),
            rect(10, 10, 236, 236, 34, fill="none", stroke="#ffc247", stroke_width=12),
            rect(20, 20, 216, 216, 26, fill="#ffd77a", fill_opacity=0.10))
    write(out_dir, "ui/cursor", svg)

    # Dialog window: dark, slightly see-through, with a light rim that matches the buttons.
    svg = Svg(800, 600)
    glass = linear(svg, "glass", 0, 0, 0, 600, [(0, "#1c4661", 0.94), (1, "#0e2438", 0.94)])
    svg.add(rect(12, 18, 776, 576, 48, fill="#000000", fill_opacity=0.25),
            rect(8, 8, 784, 576, 48, fill=glass, stroke="#9fd3ea", stroke_width=4, stroke_opacity=0.55),
            rect(28, 28, 744, 536, 34, fill="none", stroke="#ffffff", stroke_width=2, stroke_opacity=0.12),
            rect(60, 30, 680, 6, 3, fill="#ffffff", fill_opacity=0.18))
    write(out_dir, "ui/panel", svg)

    # Win banner: a blue plate with ribbon tails, meant for light text on top.
    svg = Svg(1024, 360)
    tail_fill = linear(svg, "tail", 0, 110, 0, 330, [(0, "#1d6fa8"), (1, "#124a75")])
    fold_fill = "#0c3354"
    left_tail = [(10, 130), (210, 130), (210, 330), (10, 330), (70, 230)]
    svg.add(polygon(left_tail, fill=tail_fill, stroke="#e9f6ff", stroke_width=5, stroke_linejoin="round"))
    svg.add(polygon([(1024 - x, y) for x, y in left_tail], fill=tail_fill, stroke="#e9f6ff", stroke_width=5,
                    stroke_linejoin="round"))
    svg.add(polygon([(150, 300), (210, 330), (210, 300)], fill=fold_fill),
            polygon([(874, 300), (814, 330), (814, 300)], fill=fold_fill))
    plate = linear(svg, "plate", 0, 30, 0, 300, [(0, "#45a8e0"), (0.5, "#2a84c4"), (1, "#1b5f98")])
    svg.add(rect(150, 40, 724, 268, 36, fill="#000000", fill_opacity=0.25),
            rect(150, 30, 724, 270, 36, fill=plate, stroke="#e9f6ff", stroke_width=6),
            rect(172, 52, 680, 226, 24, fill="none", stroke="#e9f6ff", stroke_width=3, stroke_opacity=0.6),
            rect(200, 44, 624, 40, 20, fill="#ffffff", fill_opacity=0.18))
    # Small drops at the two ends of the plate, a nod to the water.
    for x in (206, 818):
        svg.add(path(drop_path(x, 165, 18), fill="#e9f6ff", fill_opacity=0.85))
    write(out_dir, "ui/banner", svg)


def drop_path(cx, cy, r):
    """A water drop whose round part has radius r around (cx, cy), pointing up."""
    top = cy - r * 2.1
    k = r * 0.55
    return (f"M{num(cx)} {num(top)}"
            f"C{num(cx + k)} {num(top + r * 0.8)} {num(cx + r)} {num(cy - r * 0.6)} {num(cx + r)} {num(cy)}"
            f"A{num(r)} {num(r)} 0 0 1 {num(cx - r)} {num(cy)}"
            f"C{num(cx - r)} {num(cy - r * 0.6)} {num(cx - k)} {num(top + r * 0.8)} {num(cx)} {num(top)}Z")


# --------------------------------------------------------------------------------------------------
# Icons: white on transparent, 160 square, round strokes 14 wide

WHITE = "#ffffff"
STROKE = dict(fill="none", stroke=WHITE, stroke_width=14, stroke_linecap="round", stroke_linejoin="round")


def speaker():
    return path("M28 64L52 64L82 38L82 122L52 96L28 96Z", fill=WHITE, stroke=WHITE, stroke_width=10,
                stroke_linejoin="round")


def padlock(cx, cy, size, body, shackle, opened=False):
    """A padlock whose body is `size` wide, centred on (cx, cy): the shackle above, closed or swung open
    to the right, and a keyhole cut through the body (even-odd fill), so that what lies under shows."""
    w = size
    h = size * 0.78
    top = cy - h * 0.28
    r = w * 0.30
    stroke = dict(fill="none", stroke=shackle, stroke_width=size * 0.16, stroke_linecap="round")
    left = cx - r
    right = cx + r
    rise = top - r * 0.5
    if opened:
        # The shackle swung up and out: its right leg leaves the body.
        d = (f"M{num(left)} {num(top)}L{num(left)} {num(rise - r * 0.35)}"
             f"A{num(r)} {num(r)} 0 0 1 {num(right)} {num(rise - r * 0.35)}L{num(right)} {num(rise)}")
    else:
        d = (f"M{num(left)} {num(top)}L{num(left)} {num(rise)}"
             f"A{num(r)} {num(r)} 0 0 1 {num(right)} {num(rise)}L{num(right)} {num(top)}")
    x0, x1, y1 = cx - w / 2, cx + w / 2, top + h
    k = size * 0.16
    outline = (f"M{num(x0 + k)} {num(top)}L{num(x1 - k)} {num(top)}Q{num(x1)} {num(top)} {num(x1)} {num(top + k)}"
               f"L{num(x1)} {num(y1 - k)}Q{num(x1)} {num(y1)} {num(x1 - k)} {num(y1)}L{num(x0 + k)} {num(y1)}"
               f"Q{num(x0)} {num(y1)} {num(x0)} {num(y1 - k)}L{num(x0)} {num(top + k)}Q{num(x0)} {num(top)} {num(x0 + k)} {num(top)}Z")
    # The keyhole: a round head over a narrow slot, one closed outline.
    hr = size * 0.10
    hy = top + h * 0.40
    sw = size * 0.05
    sy = top + h * 0.76
    keyhole = (f"M{num(cx - sw)} {num(hy + hr * 0.6)}A{num(hr)} {num(hr)} 0 1 1 {num(cx + sw)} {num(hy + hr * 0.6)}"
               f"L{num(cx + sw)} {num(sy)}L{num(cx - sw)} {num(sy)}Z")
    return [path(d, **stroke), path(outline + keyhole, fill=body, fill_rule="evenodd")]


def make_marks(out_dir):
    # The lock on a locked piece: a dark badge with a warm rim and a warm padlock, drawn in its own
    # colours (the game does not tint it), so that it reads on a dry light piece and on blue water alike;
    # a dark outline keeps its edge on the dark background between the pieces.
    svg = Svg(160, 160)
    disc = radial(svg, "lock-disc", 64, 56, 90, [(0, "#1f4a6b"), (1, "#0a1d2e")])
    gold = linear(svg, "lock-gold", 0, 60, 0, 124, [(0, "#ffe08a"), (1, "#f0a92e")])
    svg.add(circle(80, 80, 76, fill="#061320", fill_opacity=0.9),
            circle(80, 80, 70, fill=disc, stroke="#ffc247", stroke_width=7),
            *padlock(80, 90, 60, gold, "#ffd36b"))
    write(out_dir, "marks/lock", svg)


def make_icons(out_dir):
    icons = {
        # Undo and redo: a hooked arrow back to the left, and its mirror.
        "undo": [path("M120 116Q120 62 74 62L42 62", **STROKE), path("M66 36L40 62L66 88", **STROKE)],
        "redo": [path("M40 116Q40 62 86 62L118 62", **STROKE), path("M94 36L120 62L94 88", **STROKE)],
        # Restart: nearly a full turn round, back to the start.
        "restart": [path("M116 66A40 40 0 1 0 112 108", **STROKE), path("M120 34L118 68L86 62", **STROKE)],
        "lock": padlock(80, 88, 76, WHITE, WHITE),
        "unlock-all": padlock(80, 92, 76, WHITE, WHITE, opened=True),
        "menu": [path("M36 50L124 50", **STROKE), path("M36 80L124 80", **STROKE), path("M36 110L124 110", **STROKE)],
        "next": [path("M36 80L118 80", **STROKE), path("M86 46L122 80L86 114", **STROKE)],
        "back": [path("M124 80L42 80", **STROKE), path("M74 46L38 80L74 114", **STROKE)],
        "close": [path("M46 46L114 114", **STROKE), path("M114 46L46 114", **STROKE)],
        "more": [circle(40, 80, 13, fill=WHITE), circle(80, 80, 13, fill=WHITE), circle(120, 80, 13, fill=WHITE)],
        # A gear: a ring with eight square teeth.
        "settings": [group([rect(68, 14, 24, 32, 4, fill=WHITE)], transform=f"rotate({a} 80 80)") for a in range(0, 360, 45)]
                    + [circle(80, 80, 38, fill="none", stroke=WHITE, stroke_width=24)],
        "sound-on": [speaker(),
                     path("M102 60A28 28 0 0 1 102 100", **dict(STROKE, stroke_width=11)),
                     path("M116 42A52 52 0 0 1 116 118", **dict(STROKE, stroke_width=11))],
        "sound-off": [speaker(),
                      path("M104 62L136 98", **dict(STROKE, stroke_width=12)),
                      path("M136 62L104 98", **dict(STROKE, stroke_width=12))],
        "share": [path("M52 80L108 48", **dict(STROKE, stroke_width=10)),
                  path("M52 80L108 112", **dict(STROKE, stroke_width=10)),
                  circle(48, 80, 19, fill=WHITE), circle(112, 46, 19, fill=WHITE), circle(112, 114, 19, fill=WHITE)],
        # A thumb raised from a closed hand, drawn as our own simple shapes.
        "facebook-like": [rect(26, 72, 26, 62, 6, fill=WHITE),
                          path("M62 74L84 36Q88 26 98 30Q108 36 102 54L98 66L124 66Q140 68 136 84L126 122"
                               "Q122 134 108 134L62 134Z", fill=WHITE, stroke=WHITE, stroke_width=6,
                               stroke_linejoin="round")],
        # A round little bird with a follow badge.
        "twitter-follow": [
            # body, head and beak of a small round bird facing right
            path("M30 78Q44 64 64 70Q84 48 110 58Q128 66 122 88Q116 124 78 128Q44 130 36 104Q46 100 52 96"
                 "Q34 94 30 78Z", fill=WHITE),
            circle(104, 62, 22, fill=WHITE),
            polygon([(120, 52), (144, 60), (120, 70)], fill=WHITE, stroke=WHITE, stroke_width=4,
                    stroke_linejoin="round"),
            path("M70 128L64 142M90 126L94 142", **dict(STROKE, stroke_width=8)),
            # the follow mark
            path("M32 22L32 54M16 38L48 38", **dict(STROKE, stroke_width=11)),
        ],
    }
    for name, fragments in icons.items():
        svg = Svg(160, 160)
        svg.add(*fragments)
        write(out_dir, f"icons/{name}", svg)


# --------------------------------------------------------------------------------------------------
# Branding

def logo_art(svg):
    """The logo's pipe "T" with its caps and the falling drop, on the logo's 512 square."""
    fragments = []
    p = PipePalette(name="logo")
    y, stem_end = 168, 338
    bar = Segment((112, y), (400, y))
    stem = Segment((256, y), (256, stem_end))
    for seg in (bar, stem):
        fragments.append(path(seg.d(), stroke=p.outline, stroke_width=PIPE + 2 * OUTLINE, fill="none"))
    for seg in (bar, stem):
        fragments.append(path(seg.d(), stroke=seg.paint(svg, "logo-pipe", PIPE, pipe_profile(p)), stroke_width=PIPE,
                              fill="none"))
    # end caps on the bar and a spout ring on the stem
    cap = linear(svg, "cap", 0, y - 52, 0, y + 52, collar_profile(p))
    for x in (84, 400):
        fragments += [rect(x - 4, y - 56, 36, 112, 12, fill=p.outline), rect(x, y - 52, 28, 104, 10, fill=cap)]
    spout = linear(svg, "spout", 200, 0, 312, 0, collar_profile(p))
    fragments += [rect(196, stem_end - 6, 120, 34, 10, fill=p.outline), rect(200, stem_end - 2, 112, 26, 8, fill=spout)]
    fragments += hub(svg, p, "logo", centre=(256, y))
    water = linear(svg, "water", 0, 380, 0, 470, [(0, "#a6ecff"), (1, "#2f8fe0")])
    fragments += [path(drop_path(256, 442, 30), fill=water, stroke="#e9f9ff", stroke_width=5),
                  ellipse(245, 436, 7, 12, fill="#ffffff", fill_opacity=0.75)]
    return fragments


def make_branding(out_dir):
    # Tessarine: a pipe "T" on a deep teal badge, a drop of water falling from its stem.
    svg = Svg(512, 512)
    badge = linear(svg, "badge", 0, 24, 0, 488, [(0, "#2f97bd"), (1, "#0f3f63")])
    shine = radial(svg, "shine", 180, 120, 340, [(0, "#ffffff", 0.28), (1, "#ffffff", 0)])
    svg.add(rect(24, 34, 464, 464, 108, fill="#000000", fill_opacity=0.25),
            rect(24, 24, 464, 464, 108, fill=badge, stroke="#d6f3ff", stroke_width=8),
            rect(24, 24, 464, 464, 108, fill=shine))
    svg.add(*logo_art(svg))
    write(out_dir, "branding/logo", svg)

    # The home-screen icon that a phone cuts to its own shape (a circle, a squircle): the badge's teal
    # fills the whole square, and the art keeps within the middle circle of 80 % of the side that every
    # mask leaves whole. The art spans x 80 to 432 and y 112 to 472 of the logo.
    svg = Svg(512, 512)
    badge = linear(svg, "badge", 0, 0, 0, 512, [(0, "#2f97bd"), (1, "#0f3f63")])
    shine = radial(svg, "shine", 180, 120, 340, [(0, "#ffffff", 0.28), (1, "#ffffff", 0)])
    svg.add(rect(0, 0, 512, 512, 0, fill=badge), rect(0, 0, 512, 512, 0, fill=shine))
    svg.add('<g transform="translate(256 256) scale(0.74) translate(-256 -292)">', *logo_art(svg), "</g>")
    write(out_dir, "branding/icon-maskable", svg)

    # Brackwyn: a hexagon of slate holding three waves, fresh water over salt.
    svg = Svg(256, 256)
    c = 128
    hexagon = [(c + 112 * math.cos(math.radians(90 + 60 * i)), c + 112 * math.sin(math.radians(90 + 60 * i)))
               for i in range(6)]
    slate = linear(svg, "slate", 0, 16, 0, 240, [(0, "#3b4a5c"), (1, "#1e2834")])
    svg.add(path(rounded_polygon_path(hexagon, 22), fill=slate, stroke="#e7d9b8", stroke_width=7))
    for colour, wave_y in (("#7fd1c7", 92), ("#4fa9b8", 128), ("#e7d9b8", 164)):
        amplitude = 14
        d = (f"M52 {wave_y}C78 {wave_y - amplitude * 2} 102 {wave_y - amplitude * 2} 128 {wave_y}"
             f"C154 {wave_y + amplitude * 2} 178 {wave_y + amplitude * 2} 204 {wave_y}")
        svg.add(path(d, fill="none", stroke=colour, stroke_width=16, stroke_linecap="round"))
    write(out_dir, "branding/maker", svg)


# --------------------------------------------------------------------------------------------------
# Tutorial pictures: untinted, so pieces are drawn dry or already tinted as water

DRY_PALETTE = PipePalette()
WET_PALETTE = PipePalette(WET, "wet")


def card(svg):
    back = linear(svg, "card", 0, 0, 0, 512, [(0, "#1f4d6b"), (1, "#132f47")])
    return [rect(8, 8, 496, 496, 48, fill=back, stroke="#9fd3ea", stroke_width=4, stroke_opacity=0.5)]


def placed(fragments, x, y, size, rotate=0):
    transform = f"translate({num(x)} {num(y)}) scale({num(size / CELL)})"
    if rotate:
        transform += f" rotate({num(rotate)} {num(HALF)} {num(HALF)})"
    return group(fragments, transform=transform)


def palette(wet):
    return WET_PALETTE if wet else DRY_PALETTE


def hand(x, y, scale=1.0, angle=-18):
    """A pointing hand whose fingertip is at (x, y)."""
    skin, line = "#ffd7b0", "#7a4b2a"
    shapes = [
        rect(-14, 0, 28, 78, 14, fill=skin, stroke=line, stroke_width=5),
        path("M-16 56L-16 134Q-16 160 12 160L44 160Q70 160 72 132L74 84Q74 70 62 70Q50 70 50 84"
             "L50 74Q50 60 38 60Q26 60 26 74L26 66Q26 52 14 52L-14 52Z",
             fill=skin, stroke=line, stroke_width=5, stroke_linejoin="round"),
        path("M-16 96Q-40 84 -48 96Q-54 106 -40 118L-16 138Z", fill=skin, stroke=line, stroke_width=5,
             stroke_linejoin="round"),
        rect(-8, 4, 16, 14, 7, fill="#ffffff", fill_opacity=0.6),
    ]
    return group(shapes, transform=f"translate({num(x)} {num(y)}) rotate({num(angle)}) scale({num(scale)})")


def ripple(x, y, scale=1.0):
    return [circle(x, y, 16 * scale, fill="#ffffff", fill_opacity=0.35),
            circle(x, y, 30 * scale, fill="none", stroke="#ffffff", stroke_width=5 * scale, stroke_opacity=0.6),
            circle(x, y, 46 * scale, fill="none", stroke="#ffffff", stroke_width=4 * scale, stroke_opacity=0.3)]


def turn_arrow(cx, cy, r):
    """A clockwise arrow over the top of (cx, cy)."""
    a0, a1 = math.radians(-150), math.radians(-35)
    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    # arrow head along the tangent at the end of the arc
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    tip = (p1[0] + tx * 26, p1[1] + ty * 26)
    head = [tip, (p1[0] + nx * 20, p1[1] + ny * 20), (p1[0] - nx * 20, p1[1] - ny * 20)]
    return [path(f"M{num(p0[0])} {num(p0[1])}A{r} {r} 0 0 1 {num(p1[0])} {num(p1[1])}", fill="none",
                 stroke="#ffd166", stroke_width=14, stroke_linecap="round"),
            polygon(head, fill="#ffd166", stroke="#ffd166", stroke_width=6, stroke_linejoin="round")]


# The board of the tutorial's pictures: Easy level 1 of the game, 3 columns by 5 rows, row 0 at the
# top. SOLVED_KEYS is its solution, START_KEYS the orientations the level starts in. Water enters above
# the top middle piece and leaves below the bottom middle one.
BOARD_COLUMNS, BOARD_ROWS = 3, 5
SOLVED_KEYS = [["se", "nesw", "ew"],
               ["nes", "wne", "sw"],
               ["ns", "se", "nsw"],
               ["se", "nw", "nsw"],
               ["wne", "sw", "ns"]]
START_KEYS = [["sw", "nesw", "ns"],
              ["nsw", "wne", "ne"],
              ["ew", "ne", "esw"],
              ["ne", "sw", "wne"],
              ["nsw", "sw", "ns"]]
BOARD_CELL = 64
BOARD_X = 256 - 1.5 * BOARD_CELL
BOARD_Y = 32 + BOARD_CELL
STEP = {"n": (0, -1), "e": (1, 0), "s": (0, 1), "w": (-1, 0)}
PLUG_NAMES = {"n": "north", "e": "east", "s": "south", "w": "west"}


def sides_of(key):
    return set("nesw" if key == "swne" else key)


def board_keys(changed=None):
    """The solved board with some pieces turned wrong: {(row, col): key}."""
    keys = [list(row) for row in SOLVED_KEYS]
    for (row, col), key in (changed or {}).items():
        keys[row][col] = key
    return keys


def wet_pieces(keys):
    """The pieces the water reaches from the top main pipe through facing open sides, and whether it
    gets out through the bottom middle piece."""
    entry = (0, BOARD_COLUMNS // 2)
    if "n" not in sides_of(keys[entry[0]][entry[1]]):
        return set(), False
    wet, todo = {entry}, [entry]
    while todo:
        row, col = todo.pop()
        for side in sides_of(keys[row][col]):
            dx, dy = STEP[side]
            nxt = (row + dy, col + dx)
            if not (0 <= nxt[0] < BOARD_ROWS and 0 <= nxt[1] < BOARD_COLUMNS) or nxt in wet:
                continue
            if OPPOSITE[side] in sides_of(keys[nxt[0]][nxt[1]]):
                wet.add(nxt)
                todo.append(nxt)
    exit_piece = (BOARD_ROWS - 1, BOARD_COLUMNS // 2)
    out = exit_piece in wet and "s" in sides_of(keys[exit_piece[0]][exit_piece[1]])
    return wet, out


def small_board(svg, keys, plugs=False):
    """The board with one length of main pipe above and below; the pieces the water reaches are wet, and
    the bottom pipe when the water gets through. With plugs, the open ends that lead nowhere are closed,
    as the game shows them on a solved board."""
    size, x0, y0 = BOARD_CELL, BOARD_X, BOARD_Y
    middle = BOARD_COLUMNS // 2
    wet, out = wet_pieces(keys)
    parts = [placed(main_pipe(svg, palette(True)), x0 + middle * size, y0 - size, size),
             placed(main_pipe(svg, palette(out)), x0 + middle * size, y0 + BOARD_ROWS * size, size)]
    for row in range(BOARD_ROWS):
        for col in range(BOARD_COLUMNS):
            parts.append(placed(piece(svg, palette((row, col) in wet), keys[row][col]), x0 + col * size, y0 + row * size, size))
    if plugs:
        for row in range(BOARD_ROWS):
            for col in range(BOARD_COLUMNS):
                for side in sorted(sides_of(keys[row][col])):
                    dx, dy = STEP[side]
                    nrow, ncol = row + dy, col + dx
                    joined_pipe = (side == "n" and (row, col) == (0, middle)) or (side == "s" and (row, col) == (BOARD_ROWS - 1, middle))
                    inside = 0 <= nrow < BOARD_ROWS and 0 <= ncol < BOARD_COLUMNS
                    if joined_pipe or (inside and OPPOSITE[side] in sides_of(keys[nrow][ncol])):
                        continue
                    parts.append(placed(plug(svg, palette((row, col) in wet), PLUG_NAMES[side]), x0 + col * size, y0 + row * size, size))
    return parts


def flow_arrow(x, y):
    """A short downward arrow: the water's way in above the board and out below it."""
    return path(f"M{num(x)} {num(y)}L{num(x)} {num(y + 40)}M{num(x - 15)} {num(y + 24)}L{num(x)} {num(y + 42)}"
                f"L{num(x + 15)} {num(y + 24)}", fill="none", stroke="#8fe3ff", stroke_width=10,
                stroke_linecap="round", stroke_linejoin="round")


def tick(cx, cy):
    return [circle(cx, cy, 44, fill="#3cc47c", stroke="#ffffff", stroke_width=8),
            path(f"M{num(cx - 22)} {num(cy + 2)}L{num(cx - 6)} {num(cy + 18)}L{num(cx + 22)} {num(cy - 14)}", fill="none",
                 stroke="#ffffff", stroke_width=13, stroke_linecap="round", stroke_linejoin="round")]


def maze_keys(columns, rows, seed):
    """A solved board of the given size for the levels picture: a depth-first maze (our own, seeded so the
    picture never changes), entry above the top middle, exit below the bottom middle. Row 0 is the top."""
    rng = random.Random(seed)
    open_sides = {(c, r): set() for c in range(columns) for r in range(rows)}
    step = {"n": (0, -1), "e": (1, 0), "s": (0, 1), "w": (-1, 0)}
    seen, stack = {(columns // 2, 0)}, [(columns // 2, 0)]
    while stack:
        c, r = stack[-1]
        choices = [(side, (c + dx, r + dy)) for side, (dx, dy) in step.items()
                   if (c + dx, r + dy) in open_sides and (c + dx, r + dy) not in seen]
        if not choices:
            stack.pop()
            continue
        side, nxt = rng.choice(choices)
        open_sides[(c, r)].add(side)
        open_sides[nxt].add(OPPOSITE[side])
        seen.add(nxt)
        stack.append(nxt)
    open_sides[(columns // 2, 0)].add("n")
    open_sides[(columns // 2, rows - 1)].add("s")
    # Dead ends keep their single side: drawn small, they end in a round cap instead of a plugged straight.
    return {cell: "".join(side for side in "nesw" if side in sides) for cell, sides in open_sides.items()}


def make_tutorial(out_dir):
    # tap-1: a bend and a finger about to tap it.
    tile_x, tile_y, tile = 136, 120, 240
    svg = Svg(512, 512)
    svg.add(*card(svg))
    svg.add(placed(piece(svg, DRY_PALETTE, "se"), tile_x, tile_y, tile))
    svg.add(hand(330, 300, 1.1))
    write(out_dir, "tutorial/tap-1", svg)

    # tap-2: the same bend a quarter turn further (clockwise), with the tap's ripple and a turn arrow.
    svg = Svg(512, 512)
    svg.add(*card(svg))
    svg.add(placed(piece(svg, DRY_PALETTE, "sw"), tile_x, tile_y, tile))
    svg.add(*turn_arrow(256, 250, 180))
    svg.add(*ripple(316, 286))
    svg.add(hand(316, 286, 1.1))
    write(out_dir, "tutorial/tap-2", svg)

    # flow-1..3: the water reaches further as the wrong pieces are turned.
    frames = [({(2, 1): "nw", (4, 0): "esw"}, (2, 1)),   # the water stops before the middle piece
              ({(4, 0): "esw"}, (4, 0)),                 # it runs on down; the bottom left piece is still wrong
              ({}, None)]                                # every piece is wet and the water leaves at the bottom
    for index, (changed, tap) in enumerate(frames, start=1):
        svg = Svg(512, 512)
        svg.add(*card(svg))
        svg.add(*small_board(svg, board_keys(changed), plugs=not changed))
        if tap is not None:
            row, col = tap
            tx, ty = BOARD_X + (col + 0.62) * BOARD_CELL, BOARD_Y + (row + 0.6) * BOARD_CELL
            svg.add(*ripple(tx, ty, 0.5))
            svg.add(hand(tx, ty, 0.45))
        write(out_dir, f"tutorial/flow-{index}", svg)

    # goal: the level as it starts, the water just in at the top, and where it must come out.
    pipe_x = BOARD_X + BOARD_CELL * 1.5
    svg = Svg(512, 512)
    svg.add(*card(svg))
    svg.add(*small_board(svg, START_KEYS))
    svg.add(flow_arrow(pipe_x + 62, 34), flow_arrow(pipe_x + 62, 430))
    write(out_dir, "tutorial/goal", svg)

    # fill: the same level solved, every piece full of water, plugs on the loose ends, and a tick.
    svg = Svg(512, 512)
    svg.add(*card(svg))
    svg.add(*small_board(svg, SOLVED_KEYS, plugs=True))
    svg.add(*tick(410, 96))
    write(out_dir, "tutorial/fill", svg)

    # levels: Easy, Medium and Hard boards side by side, with one, two and three pips.
    svg = Svg(512, 512)
    svg.add(*card(svg))
    cell = 26
    boards = [(3, 5, "#3cc47c", 11), (5, 7, "#ffb347", 12), (7, 9, "#ff6b6b", 13)]
    gap = 30
    total = sum(columns for columns, _, _, _ in boards) * cell + gap * (len(boards) - 1)
    x0 = 256 - total / 2
    base = 372
    for level, (columns, rows, colour, seed) in enumerate(boards, start=1):
        keys = maze_keys(columns, rows, seed)
        top = base - rows * cell
        middle = x0 + (columns // 2) * cell
        svg.add(placed(main_pipe(svg, WET_PALETTE), middle, top - cell, cell))
        svg.add(placed(main_pipe(svg, WET_PALETTE), middle, base, cell))
        for (c, r), key in sorted(keys.items()):
            svg.add(placed(small_piece(svg, WET_PALETTE, key), x0 + c * cell, top + r * cell, cell))
        spacing = 28
        first = x0 + columns * cell / 2 - spacing * (level - 1) / 2
        for k in range(level):
            svg.add(circle(first + spacing * k, 448, 11, fill=colour, stroke="#ffffff", stroke_width=4))
        x0 += columns * cell + gap
    write(out_dir, "tutorial/levels", svg)


# --------------------------------------------------------------------------------------------------

def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sprites")
    make_tiles(out_dir)
    make_backgrounds(out_dir)
    make_starburst(out_dir)
    make_ui(out_dir)
    make_marks(out_dir)
    make_icons(out_dir)
    make_branding(out_dir)
    make_tutorial(out_dir)
    print(f"sprites written to {out_dir}")


if __name__ == "__main__":
    main()
