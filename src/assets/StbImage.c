/* The image decoder, compiled into the game from Debian's stb_image.h: the same decoder on every
   platform, rather than whichever loaded library happens to export stbi_load. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
