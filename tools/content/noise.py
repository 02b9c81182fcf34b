"""Deterministic value noise: integer hashing, so every run and every machine gives the same
textures and shapes."""

import math


def hash01(*ints):
    """A well-mixed value in [0, 1) for a tuple of integers."""
    h = 0x9E3779B9
    for i in ints:
        h ^= (i * 0x85EBCA6B) & 0xFFFFFFFF
        h = ((h << 13) | (h >> 19)) & 0xFFFFFFFF
        h = (h * 5 + 0xE6546B64) & 0xFFFFFFFF
    h ^= h >> 16
    h = (h * 0x7FEB352D) & 0xFFFFFFFF
    h ^= h >> 15
    h = (h * 0x846CA68B) & 0xFFFFFFFF
    h ^= h >> 16
    return h / 4294967296.0


def _fade(t):
    return t * t * (3.0 - 2.0 * t)


def value_noise(x, y, seed, period_x=0):
    """Smooth noise in [0, 1] on a unit lattice; with period_x > 0 it repeats every period_x in x."""
    x0 = math.floor(x)
    y0 = math.floor(y)
    fx = _fade(x - x0)
    fy = _fade(y - y0)

    def corner(i, j):
        if period_x:
            i %= period_x
        return hash01(seed, i, j)

    top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * fx
    bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * fx
    return top + (bottom - top) * fy


def fbm(x, y, seed, octaves=4, period_x=0):
    """Fractal sum of value noise, normalised to [0, 1]. Each octave doubles the frequency (and
    the period, so a periodic sum stays periodic)."""
    total = 0.0
    amplitude = 1.0
    norm = 0.0
    for octave in range(octaves):
        scale = 2 ** octave
        total += amplitude * value_noise(x * scale, y * scale, seed + octave, period_x * scale)
        norm += amplitude
        amplitude *= 0.5
    return total / norm
