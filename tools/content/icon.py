"""The menu icon: the player's beetle seen from above, head up, every part ringed in black like
the game's outlined picture, on a transparent background. The parts sit where player.build()
puts them (before its SCALE), seen along -Y, so the icon is the creature the player steers."""

import math

import player
from pngfile import Image
from textures import mix, smoothstep

SIZE = 128  # pixels; installed as the 128x128 application icon
CENTRE_Z = 0.06  # model units: halfway from the rear feet to the antennae tips
HALF_SPAN = 0.43  # model units from the icon's centre to its edge
OUTLINE = 0.02  # model units, about three pixels
BLACK = player.COLOURS["black"]


def _circle(cx, cz, r):
    return lambda x, z: math.hypot(x - cx, z - cz) - r


def _ellipse(cx, cz, rx, rz):
    # Signed distance, approximated from the gradient of the implicit ellipse: exact enough
    # for an outline a few pixels wide.
    def distance(x, z):
        k0 = math.hypot((x - cx) / rx, (z - cz) / rz)
        k1 = math.hypot((x - cx) / (rx * rx), (z - cz) / (rz * rz))
        return k0 * (k0 - 1.0) / k1 if k1 > 0.0 else -min(rx, rz)
    return distance


def _segment(a, b, r):
    def distance(x, z):
        ax, az = x - a[0], z - a[1]
        bx, bz = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, (ax * bx + az * bz) / (bx * bx + bz * bz)))
        return math.hypot(ax - t * bx, az - t * bz) - r
    return distance


def _flat(colour):
    return lambda x, z: colour


def _layers():
    """(distance, colour) of each part, back to front, both sides mirrored."""
    layers = []
    for side in (-1.0, 1.0):
        for z, spread in ((0.13, 0.10), (-0.03, 0.0), (-0.19, -0.10)):
            hip, knee, foot = (side * 0.15, z), (side * 0.27, z + 0.5 * spread), (side * 0.31, z + spread)
            layers.append((_segment(hip, knee, 0.028), _flat(player.COLOURS["leg"])))
            layers.append((_segment(knee, foot, 0.025), _flat(player.COLOURS["leg"])))
        layers.append((_segment((side * 0.04, 0.30), (side * 0.13, 0.40), 0.014), _flat(player.COLOURS["leg"])))
        layers.append((_circle(side * 0.135, 0.405, 0.035), _flat(player.COLOURS["yellow"])))
    layers.append((_ellipse(0.0, 0.27, 0.12, 0.11), _flat(player.COLOURS["navy"])))
    for side in (-1.0, 1.0):
        layers.append((_circle(side * 0.065, 0.35, 0.05), _flat(player.COLOURS["white"])))
        layers.append((_circle(side * 0.07, 0.395, 0.026), _flat(BLACK)))
    centre, radii = player.SHELL_CENTRE, player.SHELL_RADII
    layers.append((_ellipse(centre[0], centre[2], radii[0], radii[2]), player.shell_colour))
    return layers


def _over(below, colour, coverage):
    """Straight-alpha RGBA 'over': colour, opaque, covering the given fraction of the pixel."""
    alpha = coverage + below[3] * (1.0 - coverage)
    if alpha <= 0.0:
        return below
    rgb = mix(below[:3], colour, coverage / alpha)
    return tuple(rgb) + (alpha,)


def image():
    layers = _layers()
    pixel = 2.0 * HALF_SPAN / SIZE

    def texel(u, v):
        x = (u - 0.5) * 2.0 * HALF_SPAN
        z = (v - 0.5) * 2.0 * HALF_SPAN + CENTRE_Z
        out = (0.0, 0.0, 0.0, 0.0)
        for distance, colour in layers:
            d = distance(x, z)
            if d > OUTLINE + pixel:
                continue
            out = _over(out, BLACK, 1.0 - smoothstep(-0.5 * pixel, 0.5 * pixel, d - OUTLINE))
            out = _over(out, colour(x, z), 1.0 - smoothstep(-0.5 * pixel, 0.5 * pixel, d))
        return out

    out = Image(SIZE, SIZE, 4)
    out.fill(texel)
    return out
