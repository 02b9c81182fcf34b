/*
 * Builds the target through the GL's binding points: the framebuffer stays bound from its creation
 * to the status check, as both attachments and the check act on the bound one. The caller's
 * earlier bindings are not restored.
 */
#include "render/RenderTarget.h"

#include <glad/gl.h>

#include "report/Report.h"

RenderTarget::RenderTarget(int width, int height) : width(width), height(height) {
    framebuffer = FramebufferName::make();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    colorTexture = TextureName::make();
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    // Null data only allocates: the pixels are undefined until something clears or draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // Level 0 only, so the minifying filter must not ask for mipmaps or the texture is incomplete.
    // The wrap modes stay GL_REPEAT.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);

    depthStencil = RenderbufferName::make();
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // One attachment point serves both, since the format packs 24 depth and 8 stencil bits
    // together.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);

    // Reported only: the object keeps its names and construction ends normally.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        report(stdout, "Framebuffer incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
