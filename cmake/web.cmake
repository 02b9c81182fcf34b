# The browser build's link (scripts/build-web.sh): WebGL 2 only, the content preloaded into the
# virtual file system at the paths the game reads, relative to its working directory "/". The
# shaders are the GLSL ES 3.00 variants that tools/content/generate.py writes into web/Shaders/.
file(GLOB_RECURSE WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/Shaders/* ${CMAKE_SOURCE_DIR}/Models/*)
set_property(TARGET skitterfen APPEND PROPERTY LINK_DEPENDS ${WEB_CONTENT} ${EARTH_MAP_SOURCE})
# Static libraries from the cache go in by path (.../libNAME.a): -lNAME would have emscripten reach
# for its own port of the library, which it would download.
target_link_options(skitterfen PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The Earth's map alone decodes to 6 MB, with its mipmaps more.
  -sALLOW_MEMORY_GROWTH=1
  -fexceptions
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/web/Shaders@/Shaders"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Models@/Models"
  "SHELL:--preload-file ${EARTH_MAP_SOURCE}@/Models/Earth/earth.jpg")
# The game reports a shader file it cannot read by catching the stream's exception, and Assimp's
# importers report malformed files by throwing: both need C++ exceptions, off by default here.
target_compile_options(skitterfen_core PRIVATE -fexceptions)
