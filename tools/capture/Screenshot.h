#pragma once

#include <string>
#include <vector>

// What a picture holds: whether every pixel has the same colour, and the first pixel's colour.
struct PictureSummary {
    bool uniform;
    unsigned char r, g, b;
};

// The picture just presented in the window, RGB rows from the bottom up. Read after the swap
// from the back buffer, which Mesa's software rasterizer (Xvfb) leaves holding that picture.
std::vector<unsigned char> readPresentedPicture(int width, int height);

PictureSummary summarize(const std::vector<unsigned char>& rgb);

// Writes rows-from-the-bottom RGB as a PNG with the top row first; creates missing folders.
// Returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);
