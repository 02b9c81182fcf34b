# The browser build's link (scripts/build-web.sh): WebGL 2 only, the content preloaded into the
# virtual file system at the paths the game reads, relative to its working directory "/". The
# shaders are the GLSL ES 3.00 variants that tools/content/generate.py writes into ShadersES/. The
# page that loads the game is src/web/page/ (scripts/package-web.sh packs it beside the build).
file(GLOB_RECURSE WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ShadersES/* ${CMAKE_SOURCE_DIR}/Models/*
  ${CMAKE_SOURCE_DIR}/Sounds/*)
set_property(TARGET skitterfen APPEND PROPERTY LINK_DEPENDS ${WEB_CONTENT} ${EARTH_MAP_SOURCE})
# SDL2's Web Audio calls these library functions of emscripten's, which are left out unless asked
# for: autoResumeAudioContext resumes the audio at the page's first key press or click. Their names
# start with "$", which the link command would escape, so they are read from a file.
set(WEB_LIBRARY_FUNCTIONS ${CMAKE_BINARY_DIR}/library-functions.json)
file(WRITE ${WEB_LIBRARY_FUNCTIONS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# Static libraries from the cache go in by path (.../libNAME.a): -lNAME would have emscripten reach
# for its own port of the library, which it would download.
target_link_options(skitterfen PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The Earth's map alone decodes to 6 MB, with its mipmaps more.
  -sALLOW_MEMORY_GROWTH=1
  -fexceptions
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_LIBRARY_FUNCTIONS}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/ShadersES@/Shaders"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Models@/Models"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Sounds@/Sounds"
  "SHELL:--preload-file ${EARTH_MAP_SOURCE}@/Models/Earth/earth.jpg")
# The game reports a shader file it cannot read by catching the stream's exception, and Assimp's
# importers report malformed files by throwing: both need C++ exceptions, off by default here.
target_compile_options(skitterfen_core PRIVATE -fexceptions)
# The data package's id from its content, not at random (cmake/web-package-id.cmake).
add_custom_command(TARGET skitterfen POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSCRIPT=$<TARGET_FILE:skitterfen> -DDATA=$<TARGET_FILE_DIR:skitterfen>/skitterfen.data
    -P ${CMAKE_SOURCE_DIR}/cmake/web-package-id.cmake
  VERBATIM)
