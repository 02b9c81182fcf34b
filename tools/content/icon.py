"""The menu icon: the player's beetle seen from above, head up, every part ringed in black like
the game's outlined picture, on a transparent background. The parts sit where player.build()
puts them (before its SCALE), seen along -Y, so the icon is the creature the player steers.

One list of shapes is drawn twice: into PNGs of the sizes the icon theme and the web app manifest
ask for, and into an SVG for the scalable size, so the icons cannot drift apart. The web's
maskable icon is the same mark, smaller, on an opaque square that a phone may cut to any shape."""

import math

import player
from pngfile import Image, channel_byte
from textures import mix, smoothstep

PNG_SIZES = (48, 128)  # pixels; 48 is the smallest size the icon theme asks for
WEB_SIZES = (192, 512)  # pixels: the sizes a web app manifest needs for installing
MASKABLE_SIZE = 512  # pixels
# A launcher may cut a maskable icon down to the circle of 40 % of its size around its centre: the
# whole mark stays inside it. The ground is the page's light text colour, for the black outlines.
MASKABLE_SAFE_RADIUS = 0.4
MASKABLE_GROUND = (0.91, 0.91, 0.91, 1.0)
SVG_SIZE = 128  # nominal size of the scalable icon
CENTRE_Z = 0.06  # model units: halfway from the rear feet to the antennae tips
HALF_SPAN = 0.43  # model units from the icon's centre to its edge
OUTLINE = 0.02  # model units, three pixels at 128
BLACK = player.COLOURS["black"]
SHELL = "shell"  # the fill of the shell: player.shell_colour's pattern


def _number(value):
    text = ("%.4f" % value).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def _hex(colour):
    return "#" + "".join("%02x" % channel_byte(c) for c in colour)


class Circle:
    def __init__(self, cx, cz, r):
        self.cx, self.cz, self.r = cx, cz, r

    def distance(self, x, z):
        return math.hypot(x - self.cx, z - self.cz) - self.r

    def reach(self, x, z):
        return math.hypot(x - self.cx, z - self.cz) + self.r

    def svg(self, colour, outline=0.0):
        return '<circle cx="%s" cy="%s" r="%s" %s/>' % (
            _number(self.cx), _number(self.cz), _number(self.r), _paint(colour, outline))


class Ellipse:
    def __init__(self, cx, cz, rx, rz):
        self.cx, self.cz, self.rx, self.rz = cx, cz, rx, rz

    def distance(self, x, z):
        # Signed distance, approximated from the gradient of the implicit ellipse: exact enough
        # for an outline a few pixels wide.
        k0 = math.hypot((x - self.cx) / self.rx, (z - self.cz) / self.rz)
        k1 = math.hypot((x - self.cx) / (self.rx * self.rx), (z - self.cz) / (self.rz * self.rz))
        return k0 * (k0 - 1.0) / k1 if k1 > 0.0 else -min(self.rx, self.rz)

    def reach(self, x, z):
        return math.hypot(x - self.cx, z - self.cz) + max(self.rx, self.rz)  # a bound, not exact

    def svg(self, colour, outline=0.0):
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
            _number(self.cx), _number(self.cz), _number(self.rx), _number(self.rz), _paint(colour, outline))


class Capsule:
    """A segment from a to b, thickened by r: a leg or an antenna."""

    def __init__(self, a, b, r):
        self.a, self.b, self.r = a, b, r

    def distance(self, x, z):
        ax, az = x - self.a[0], z - self.a[1]
        bx, bz = self.b[0] - self.a[0], self.b[1] - self.a[1]
        t = max(0.0, min(1.0, (ax * bx + az * bz) / (bx * bx + bz * bz)))
        return math.hypot(ax - t * bx, az - t * bz) - self.r

    def reach(self, x, z):
        return max(math.hypot(x - end[0], z - end[1]) for end in (self.a, self.b)) + self.r

    def svg(self, colour, outline=0.0):
        return ('<line x1="%s" y1="%s" x2="%s" y2="%s" fill="none" stroke="%s" stroke-width="%s" '
                'stroke-linecap="round"/>') % (
            _number(self.a[0]), _number(self.a[1]), _number(self.b[0]), _number(self.b[1]),
            _hex(colour), _number(2.0 * (self.r + outline)))


def _paint(colour, outline):
    """A closed shape's paint; an outline is a stroke centred on the edge, so it reaches outline
    beyond it, and the shape's own fill drawn next covers its inner half."""
    paint = 'fill="%s"' % _hex(colour)
    if outline > 0.0:
        paint += ' stroke="%s" stroke-width="%s"' % (_hex(colour), _number(2.0 * outline))
    return paint


def _layers():
    """(shape, fill) of each part, back to front, both sides mirrored."""
    leg = player.COLOURS["leg"]
    layers = []
    for side in (-1.0, 1.0):
        for z, spread in ((0.13, 0.10), (-0.03, 0.0), (-0.19, -0.10)):
            hip, knee, foot = (side * 0.15, z), (side * 0.27, z + 0.5 * spread), (side * 0.31, z + spread)
            layers.append((Capsule(hip, knee, 0.028), leg))
            layers.append((Capsule(knee, foot, 0.025), leg))
        layers.append((Capsule((side * 0.04, 0.30), (side * 0.13, 0.40), 0.014), leg))
        layers.append((Circle(side * 0.135, 0.405, 0.035), player.COLOURS["yellow"]))
    layers.append((Ellipse(0.0, 0.27, 0.12, 0.11), player.COLOURS["navy"]))
    for side in (-1.0, 1.0):
        layers.append((Circle(side * 0.065, 0.35, 0.05), player.COLOURS["white"]))
        layers.append((Circle(side * 0.07, 0.395, 0.026), BLACK))
    centre, radii = player.SHELL_CENTRE, player.SHELL_RADII
    layers.append((Ellipse(centre[0], centre[2], radii[0], radii[2]), SHELL))
    return layers


def _over(below, colour, coverage):
    """Straight-alpha RGBA 'over': colour, opaque, covering the given fraction of the pixel."""
    alpha = coverage + below[3] * (1.0 - coverage)
    if alpha <= 0.0:
        return below
    rgb = mix(below[:3], colour, coverage / alpha)
    return tuple(rgb) + (alpha,)


def image(size, half_span=HALF_SPAN, ground=(0.0, 0.0, 0.0, 0.0)):
    """The icon as a size x size RGBA image, half_span model units from its centre to its edge,
    over the ground colour (straight RGBA)."""
    layers = _layers()
    pixel = 2.0 * half_span / size

    def texel(u, v):
        x = (u - 0.5) * 2.0 * half_span
        z = (v - 0.5) * 2.0 * half_span + CENTRE_Z
        out = ground
        for shape, fill in layers:
            d = shape.distance(x, z)
            if d > OUTLINE + pixel:
                continue
            colour = player.shell_colour(x, z) if fill == SHELL else fill
            out = _over(out, BLACK, 1.0 - smoothstep(-0.5 * pixel, 0.5 * pixel, d - OUTLINE))
            out = _over(out, colour, 1.0 - smoothstep(-0.5 * pixel, 0.5 * pixel, d))
        return out

    out = Image(size, size, 4)
    out.fill(texel)
    return out


def maskable_image():
    """The maskable icon: the mark scaled into the safe circle, on an opaque ground."""
    reach = max(shape.reach(0.0, CENTRE_Z) for shape, _ in _layers()) + OUTLINE
    return image(MASKABLE_SIZE, reach / (2.0 * MASKABLE_SAFE_RADIUS), MASKABLE_GROUND)


def _rect(x0, z0, x1, z1, colour):
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        _number(x0), _number(z0), _number(x1 - x0), _number(z1 - z0), _hex(colour))


def _shell_pattern(outline):
    """player.shell_colour's pattern as shapes, clipped to the shell, with hard edges where the
    pattern's are soft (at the middle of each soft edge)."""
    far = 1.0  # model units: past the shell on every side, the clip trims the rest
    seam = 0.5 * (player.SEAM_EDGES[0] + player.SEAM_EDGES[1])
    dot_x, dot_z, dot_r = player.COLLAR_DOTS
    parts = ['<clipPath id="shell">%s</clipPath>' % outline.svg(BLACK), '<g clip-path="url(#shell)">',
             outline.svg(player.SHELL_RED)]
    for sx, sz, r in player.SPOTS:
        parts += [Circle(side * sx, sz, r).svg(player.SPOT) for side in (-1.0, 1.0)]
    parts.append(_rect(-seam, -far, seam, player.COLLAR_Z, BLACK))
    parts.append(_rect(-far, player.COLLAR_Z, far, far, player.COLOURS["navy"]))
    parts += [Circle(side * dot_x, dot_z, dot_r).svg(player.COLOURS["white"]) for side in (-1.0, 1.0)]
    parts.append("</g>")
    return parts


def svg():
    """The icon as an SVG document, in model units: the picture's z axis points up."""
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">' % (
        SVG_SIZE, SVG_SIZE, _number(-HALF_SPAN), _number(-CENTRE_Z - HALF_SPAN),
        _number(2.0 * HALF_SPAN), _number(2.0 * HALF_SPAN)), '<g transform="scale(1 -1)">']
    for shape, fill in _layers():
        parts.append(shape.svg(BLACK, OUTLINE))
        parts += _shell_pattern(shape) if fill == SHELL else [shape.svg(fill)]
    parts += ["</g>", "</svg>"]
    return "\n".join(parts) + "\n"
