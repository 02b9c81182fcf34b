"""The generated textures: bark for the two trunks and the player's shell and colours."""

import math

from noise import fbm, value_noise
from pngfile import Image
import trunk

# Bark colours. Alpha below 1 marks texels that glow: the scene shader lights them less and
# lets their own colour shine through (the animated trunk's embers, eyes and mouth).
PLAIN_BARK = {
    "plate": (0.50, 0.37, 0.25, 1.0),
    "furrow": (0.21, 0.14, 0.09, 1.0),
    "grain_light": (0.86, 0.70, 0.48, 1.0),
    "grain_dark": (0.68, 0.50, 0.31, 1.0),
}
LIVING_BARK = {
    "plate": (0.42, 0.11, 0.09, 1.0),
    "furrow": (1.00, 0.42, 0.10, 0.45),
    "grain_light": (0.95, 0.50, 0.22, 0.6),
    "grain_dark": (0.55, 0.12, 0.08, 1.0),
    "eye": (1.00, 0.93, 0.35, 0.0),
    "mouth": (1.00, 0.55, 0.12, 0.15),
    "socket": (0.10, 0.02, 0.02, 1.0),
}


CIRCUMFERENCE = 2.0  # of the trunk, roughly: keeps the bark's features about as tall as wide


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


def _bark(s, t, palette):
    """s in [0, 1) once around the trunk, t up the trunk in the same length unit."""
    warp = fbm(s * 4.0, t * 2.0, 3, octaves=3, period_x=4)
    ridge = abs(math.sin(math.pi * (s * 9.0 + 1.2 * (warp - 0.5))))
    furrow = 1.0 - smoothstep(0.12, 0.42, ridge)
    grain = fbm(s * 24.0, t * 6.0, 11, octaves=3, period_x=24)
    plate = mix(palette["plate"], palette["furrow"], 0.25 * (1.0 - ridge))
    plate = tuple(c * (0.88 + 0.24 * grain) for c in plate[:3]) + plate[3:]
    crack = smoothstep(0.80, 0.86, value_noise(s * 9.0, t * 5.0, 29, period_x=9)) * (1.0 - furrow)
    return mix(mix(plate, palette["furrow"], furrow), palette["furrow"], 0.7 * crack)


def _end_grain(u, v, palette):
    dx = (u - trunk.GRAIN_CENTRE[0]) / trunk.GRAIN_RADIUS
    dy = (v - trunk.GRAIN_CENTRE[1]) / trunk.GRAIN_RADIUS
    r = math.hypot(dx, dy)
    if r > 0.9:
        return palette["furrow"]
    wobble = 0.04 * value_noise(dx * 3.0 + 5.0, dy * 3.0 + 5.0, 41)
    ring = 0.5 + 0.5 * math.cos(2.0 * math.pi * 5.0 * (r + wobble))
    return mix(palette["grain_light"], palette["grain_dark"], smoothstep(0.55, 0.8, ring))


def _face(s, height, palette):
    """The animated trunk's face, towards +Z: two slanted glowing eyes above a jagged mouth.
    Offsets are in trunk units."""
    dx = (s - 0.5) * CIRCUMFERENCE
    for side in (-1.0, 1.0):
        ex = dx - side * 0.15
        ey = height - (trunk.HEIGHT - 0.75) + side * 0.35 * ex  # inner corners lower: an angry look
        d = (ex / 0.095) ** 2 + (ey / 0.05) ** 2
        if d < 1.0:
            return palette["eye"]
        if d < 1.9:
            return palette["socket"]
    if abs(dx) < 0.19:
        teeth = 0.03 * abs(((dx / 0.045) % 2.0) - 1.0)
        centre = trunk.HEIGHT - 1.3 + 0.25 * dx * dx
        if abs(height - centre - teeth + 0.015) < 0.035:
            return palette["mouth"]
        if abs(height - centre) < 0.07:
            return palette["socket"]
    return None


def bark_image(palette, channels, with_face=False, size=256):
    span = trunk.HEIGHT + trunk.BASE_DEPTH

    def texel(u, v):
        if u >= trunk.BARK_WIDTH:
            colour = _end_grain(u, v, palette) if v < 1.0 - trunk.BARK_WIDTH else palette["plate"]
        else:
            s = u / trunk.BARK_WIDTH
            height = v * span - trunk.BASE_DEPTH
            colour = (_face(s, height, palette) if with_face else None) or \
                _bark(s, height / CIRCUMFERENCE, palette)
        return colour[:channels]

    image = Image(size, size, channels)
    image.fill(texel)
    return image
