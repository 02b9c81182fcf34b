"""PNG encoding with the standard library only: 8-bit RGB or RGBA, no interlacing."""

import struct
import zlib


def channel_byte(c):
    """A channel in [0, 1] as the byte that files store."""
    return max(0, min(255, int(round(c * 255.0))))


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_png(image):
    """Encodes an Image. Rows are stored bottom row first in the Image (texture convention:
    v grows upwards) and written top row first, as the file format wants; the game's decoder
    flips them back on load."""
    color_type = {3: 2, 4: 6}[image.channels]
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, color_type, 0, 0, 0)
    raw = bytearray()
    for y in range(image.height - 1, -1, -1):
        raw.append(0)  # filter: none
        raw += image.row_bytes(y)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) +
            _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def with_comment(png, text):
    """The PNG with text in a tEXt chunk right after its header chunk; decoders skip it."""
    end_of_header = 8 + 12 + 13  # the signature, then IHDR: length, type, 13 bytes of data, CRC
    return (png[:end_of_header] + _chunk(b"tEXt", b"Comment\0" + text.encode("latin-1")) +
            png[end_of_header:])


class Image:
    """A width x height image of float channels in [0, 1]; pixel (0, 0) is the bottom left."""

    def __init__(self, width, height, channels):
        self.width = width
        self.height = height
        self.channels = channels
        self.pixels = [[(0.0,) * channels for _ in range(width)] for _ in range(height)]

    def row_bytes(self, y):
        out = bytearray()
        for pixel in self.pixels[y]:
            for c in pixel:
                out.append(channel_byte(c))
        return bytes(out)

    def fill(self, shader):
        """Sets every pixel to shader(u, v) at the texel centre, u and v in [0, 1]."""
        for y in range(self.height):
            v = (y + 0.5) / self.height
            for x in range(self.width):
                self.pixels[y][x] = tuple(shader((x + 0.5) / self.width, v))
