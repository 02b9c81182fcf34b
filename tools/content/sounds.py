"""The game's three sounds, synthesised: footsteps, the living trunk's creak and the game-over sting.
Mono 16-bit WAV at 22,050 Hz, which SDL_mixer reads itself. Noise comes from noise.hash01, so the
bytes are the same on every run.

Levels are set for the mix, which must peak at -1 dBFS or below: footsteps and the creak play
together (the creak at full gain only beside the trunk), the sting plays alone, after the World
and its sounds are gone."""

import math
import struct

from noise import hash01

RATE = 22050
FOOTSTEPS_PEAK = 0.30
CREAK_PEAK = 0.50
STING_PEAK = 0.80

# Two steps a loop, 0.3 s apart: at 5 units per second a step covers 1.5 units, a brisk trot for a
# creature the size of the player.
STEP_SECONDS = 0.3
CREAK_SECONDS = 2.4
STING_SECONDS = 1.4


def _noise(i, seed):
    return hash01(seed, i) * 2.0 - 1.0


class _Resonator:
    """Two-pole band-pass at freq Hz, bandwidth bw Hz, unit gain at its centre."""

    def __init__(self, freq, bw):
        r = math.exp(-math.pi * bw / RATE)
        self.a1 = 2.0 * r * math.cos(2.0 * math.pi * freq / RATE)
        self.a2 = -r * r
        self.gain = 1.0 - r
        self.y1 = 0.0
        self.y2 = 0.0

    def step(self, x):
        y = self.gain * x + self.a1 * self.y1 + self.a2 * self.y2
        self.y2 = self.y1
        self.y1 = y
        return y


def _periodic(excitation, filters):
    """The filters' steady response to an excitation that repeats: run over it twice and keep the
    second pass, so the loop's end flows into its start without a click."""
    out = []
    for _ in range(2):
        out = [sum(f.step(x) for f in filters) for x in excitation]
    return out


def _normalised(samples, peak):
    top = max(abs(s) for s in samples)
    return [s * peak / top for s in samples]


def footsteps():
    """One loop of two steps: a dull thud under a short crunch of leaves, the second step a little
    lower and softer, so the pair does not sound like a machine."""
    step = int(STEP_SECONDS * RATE)
    out = [0.0] * (2 * step)
    for n, (pitch, level) in enumerate([(95.0, 1.0), (82.0, 0.85)]):
        crunch = [_Resonator(2200.0 - 300.0 * n, 1800.0), _Resonator(900.0, 700.0)]
        for i in range(int(0.2 * RATE)):
            t = i / RATE
            thud = math.sin(2.0 * math.pi * pitch * t) * math.exp(-t / 0.025) * min(1.0, t / 0.003)
            grit = sum(f.step(_noise(i, 11 + n)) for f in crunch) * math.exp(-t / 0.035) * 6.0
            out[n * step + i] += level * (thud + grit)
    return _normalised(out, FOOTSTEPS_PEAK)


def creak():
    """One loop of the living trunk: two slow creaks, wood slipping against wood (a train of clicks
    whose rate glides, rung through the trunk's body resonances), over a soft rustle of leaves."""
    length = int(CREAK_SECONDS * RATE)
    clicks = [0.0] * length
    # (start s, end s, click rate at the start and end in Hz)
    for start, end, rate0, rate1 in [(0.15, 1.05, 22.0, 55.0), (1.35, 2.15, 48.0, 18.0)]:
        phase = 0.0
        i0, i1 = int(start * RATE), int(end * RATE)
        for i in range(i0, i1):
            u = (i - i0) / (i1 - i0)
            phase += (rate0 + (rate1 - rate0) * u) / RATE
            if phase >= 1.0:
                phase -= 1.0
                swell = math.sin(math.pi * u) ** 0.7
                clicks[i] += swell * (0.7 + 0.3 * hash01(5, i))
    body = _periodic(clicks, [_Resonator(240.0, 40.0), _Resonator(610.0, 60.0), _Resonator(1350.0, 120.0)])
    leaves = _periodic([_noise(i, 7) for i in range(length)], [_Resonator(3200.0, 2500.0)])
    out = []
    for i in range(length):
        # The rustle breathes once a loop, so its own repetition is not heard as a seam.
        breath = 0.6 + 0.4 * math.sin(2.0 * math.pi * i / length)
        out.append(body[i] * 9.0 + leaves[i] * 0.35 * breath)
    return _normalised(out, CREAK_PEAK)


def sting():
    """Game over: a low tritone struck hard and sinking by a semitone as it dies away."""
    out = []
    phases = [0.0, 0.0, 0.0]
    for i in range(int(STING_SECONDS * RATE)):
        t = i / RATE
        fall = 2.0 ** (-t / STING_SECONDS / 12.0)
        envelope = min(1.0, t / 0.008) * math.exp(-t / 0.35)
        value = 0.0
        for k, (freq, level) in enumerate([(110.0, 1.0), (155.56, 0.8), (220.0, 0.5)]):
            phases[k] += 2.0 * math.pi * freq * fall / RATE
            # A little of the third harmonic gives the tones an edge.
            value += level * (math.sin(phases[k]) + 0.25 * math.sin(3.0 * phases[k]))
        out.append(value * envelope)
    return _normalised(out, STING_PEAK)


def _chunk(tag, data):
    pad = b"\0" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def wav(samples):
    """A RIFF WAVE file of 16-bit mono PCM."""
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    pcm = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples)
    return _chunk(b"RIFF", b"WAVE" + _chunk(b"fmt ", fmt) + _chunk(b"data", pcm))


def with_comment(data, comment):
    """The WAV file with a LIST INFO chunk holding comment as ICMT, after its 16-byte fmt chunk."""
    info = _chunk(b"LIST", b"INFO" + _chunk(b"ICMT", comment.encode() + b"\0"))
    body = data[8:36] + info + data[36:]
    return _chunk(b"RIFF", body)
