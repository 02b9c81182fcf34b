/*
 * Loads small generated PNGs through loadTextureFile and checks what the GL then holds. The
 * parameterised test writes one image per channel count, then reads back the format, sizes,
 * sampling parameters and texels of the texture the loader left bound. Another test draws a
 * two-channel texture, so that sampling is checked as well as storage, and the last loads a path
 * that does not exist. Each test needs the window's GL context first and deletes the textures it
 * made.
 */
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "assets/TextureLoader.h"
#include "render/ScreenQuad.h"
#include "render/ShaderProgram.h"
#include "support/Files.h"
#include "support/GlContext.h"
#include "support/GlQueries.h"
#include "support/Paths.h"
#include "support/Picture.h"
#include "support/ScratchDirectory.h"

namespace {

// One image to write and what the GL should report after loading it. channels counts the file's
// bytes per pixel and storedChannels the GL's; they differ only for grey with alpha, 2 against 4.
struct ImageCase {
    const char* fileName;  // relative to the directory handed to the loader
    int width;
    int height;
    int channels;
    GLenum internalFormat;  // sized, as WebGL 2 needs
    GLenum storedFormat;    // how the texels read back
    int storedChannels;
    // Each level halves both sides, rounding down but not below 1, so the longer side sets the
    // count: 3 x 9 gives 9, 4, 2, 1, which is 4 levels.
    int levels;  // a full mip chain down to 1 x 1
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.fileName; }

// The texels the GL should hold for a file's pixels: grey with alpha as (grey, grey, grey, alpha).
std::vector<unsigned char> storedTexels(const std::vector<unsigned char>& file, int channels) {
    // One, three and four channels are stored byte for byte, so the file's pixels are already the
    // expected texels.
    if (channels != 2) return file;
    std::vector<unsigned char> rgba;
    // Each pair of bytes grows to four: the 3 x 2 grey and alpha image goes from 12 bytes to 24.
    // The bound i + 1 also leaves empty input empty.
    for (size_t i = 0; i + 1 < file.size(); i += 2)
        rgba.insert(rgba.end(), {file[i], file[i], file[i], file[i + 1]});
    return rgba;
}

class TextureFormats : public testing::TestWithParam<ImageCase> {};

// Odd widths make rows that are no multiple of 4 bytes for one, two and three channels.
INSTANTIATE_TEST_SUITE_P(Channels, TextureFormats,
                         testing::Values(ImageCase{"grey.png", 5, 3, 1, GL_R8, GL_RED, 1, 3},
                                         ImageCase{"greyAlpha.png", 3, 2, 2, GL_RGBA8, GL_RGBA, 4, 2},
                                         ImageCase{"nested/rgb.png", 7, 2, 3, GL_RGB8, GL_RGB, 3, 3},
                                         ImageCase{"rgba.png", 3, 9, 4, GL_RGBA8, GL_RGBA, 4, 4}),
                         [](const testing::TestParamInfo<ImageCase>& info) {
                             // Test names must be unique within a suite, so this works while no
                             // two cases share a channel count; a second three-channel case would
                             // need another name.
                             return "Channels" + std::to_string(info.param.channels);
                         });

TEST_P(TextureFormats, UploadsExactlyWithMipmapsAndTheSamplingParameters) {
    ASSERT_NE(gameWindow(), nullptr);
    const ImageCase& c = GetParam();
    const ScratchDirectory scratch;
    const std::filesystem::path& dir = scratch.path();
    // writePng creates the missing parent folder, which "nested/rgb.png" relies on. The bytes it
    // returns are the reference for the texel comparison below.
    const std::vector<unsigned char> file = writePng(dir / c.fileName, c.width, c.height, c.channels);

    // Capturing starts just before the load and ends just after, so the comparison covers the
    // loader's own output and nothing else.
    testing::internal::CaptureStdout();
    const unsigned int texture = loadTextureFile(c.fileName, dir.string());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("texturepath= ") + c.fileName + "\n");

    ASSERT_NE(texture, 0u);
    // The parameter queries and glGetTexImage below take no texture name and read whatever is
    // bound, so they describe this texture only if the loader left it bound.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(texture)) << "left bound on the active unit";
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4) << "the GL's default unpack alignment is restored";

    EXPECT_EQ(textureLevelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), static_cast<GLint>(c.internalFormat));
    EXPECT_EQ(textureLevelParameter(0, GL_TEXTURE_WIDTH), c.width);
    EXPECT_EQ(textureLevelParameter(0, GL_TEXTURE_HEIGHT), c.height);
    // The last level must measure 1 x 1. With one level too many in the table the size would read
    // 0, and with one too few a side would still be above 1.
    EXPECT_EQ(textureLevelParameter(c.levels - 1, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(textureLevelParameter(c.levels - 1, GL_TEXTURE_HEIGHT), 1);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // No swizzle, which WebGL 2 lacks: the texels themselves are what is sampled.
    const GLenum swizzles[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B,
                                GL_TEXTURE_SWIZZLE_A};
    const GLenum identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(textureParameter(swizzles[i]), static_cast<GLint>(identity[i])) << i;

    // The decoder flips on load, so the GL's row 0 is the file's bottom row.
    const std::vector<unsigned char> expected = storedTexels(file, c.channels);
    // Sized from the expected texels, not from the file, because grey with alpha comes back with
    // twice as many bytes.
    std::vector<unsigned char> stored(expected.size());
    // With the default pack alignment of 4, the 21-byte rows of the 7-pixel RGB image would be
    // written 24 bytes apart, shifting the rows and running past the end of stored.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, c.storedFormat, GL_UNSIGNED_BYTE, stored.data());
    const size_t row = static_cast<size_t>(c.width) * c.storedChannels;
    for (int y = 0; y < c.height; ++y) {
        // Pairs GL row y with file row height - 1 - y: in the 9-row image, GL row 0 is compared
        // with file row 8.
        const auto fileRow = expected.begin() + static_cast<std::ptrdiff_t>((c.height - 1 - y) * row);
        EXPECT_EQ(std::vector<unsigned char>(stored.begin() + static_cast<std::ptrdiff_t>(y * row),
                                             stored.begin() + static_cast<std::ptrdiff_t>((y + 1) * row)),
                  std::vector<unsigned char>(fileRow, fileRow + static_cast<std::ptrdiff_t>(row)))
            << "GL row " << y;
    }
    glDeleteTextures(1, &texture);
}

// One pixel is enough here: writePng gives it grey 17 and alpha 46, two values that cannot be
// mistaken for each other. A 1 x 1 texture also yields the same colour at any coordinate, so the
// quad's mapping does not matter.
TEST(TextureLoader, GreyWithAlphaSamplesAsGreyGreyGreyAlpha) {
    ASSERT_NE(gameWindow(), nullptr);
    const ScratchDirectory scratch;
    const std::filesystem::path& dir = scratch.path();
    const std::vector<unsigned char> file = writePng(dir / "ga.png", 1, 1, 2);
    testing::internal::CaptureStdout();
    const unsigned int texture = loadTextureFile("ga.png", dir.string());
    testing::internal::GetCapturedStdout();

    // The program writes the sample's (g, b, a) as the pixel's colour.
    VertexArrayName vao;
    BufferName vbo;
    makeScreenQuad(vao, vbo);
    const ShaderProgram probe(fixturePath("render/solid.vert").c_str(),
                              fixturePath("assets/sample.frag").c_str());
    probe.use();
    // The sampler reads unit 0, the unit made active just below before the texture is bound to it.
    probe.setInt("image", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // Any pixel the quad covers would do. The expected colour is (17, 17, 46): green and blue of
    // the sample arrive as red and green, and its alpha as blue, where an RGB read can see it.
    const Rgb pixel = readPixel(400, 300);
    EXPECT_EQ(pixel.r, file[0]);
    EXPECT_EQ(pixel.g, file[0]);
    EXPECT_EQ(pixel.b, file[1]);

    // Left current, the probe and its vertex array would carry over into whatever draws next in
    // this context.
    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteTextures(1, &texture);
}

// Loading the same absent path twice shows that a failure is not remembered: each call prints both
// lines again and returns a name of its own.
TEST(TextureLoader, MissingFileIsReportedAndStillGivesANewName) {
    ASSERT_NE(gameWindow(), nullptr);
    const ScratchDirectory scratch;
    const std::filesystem::path& dir = scratch.path();
    testing::internal::CaptureStdout();
    const unsigned int first = loadTextureFile("sub/absent.png", dir.string());
    const unsigned int second = loadTextureFile("sub/absent.png", dir.string());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "texturepath= sub/absent.png\nTexture failed to load at path: sub/absent.png\n"
              "texturepath= sub/absent.png\nTexture failed to load at path: sub/absent.png\n");
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // A generated name becomes a texture object only when first bound, so GL_FALSE for a nonzero
    // name shows the loader stopped before binding it.
    EXPECT_EQ(glIsTexture(first), GL_FALSE) << "never bound, never given storage";
    // The names are reserved even though no texture stands behind them, so they still have to be
    // given back.
    glDeleteTextures(1, &first);
    glDeleteTextures(1, &second);
}

}  // namespace
