# Run after the browser game's link (cmake/web.cmake): emscripten's file packager writes a random
# package_uuid into the script at every link, so two builds of the same files would differ. The
# data's own SHA-256, written as a UUID, takes its place: the id changes exactly when the data does.
#
#   cmake -DSCRIPT=skitterfen.js -DDATA=skitterfen.data -P web-package-id.cmake
file(SHA256 ${DATA} sum)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*" "\\1-\\2-\\3-\\4-\\5" id ${sum})
file(READ ${SCRIPT} script)
set(pattern "\"package_uuid\":\"[0-9a-f-]+\"")
string(REGEX MATCHALL "${pattern}" found "${script}")
list(LENGTH found count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${SCRIPT}: ${count} package_uuid entries, not 1")
endif()
string(REGEX REPLACE "${pattern}" "\"package_uuid\":\"${id}\"" script "${script}")
file(WRITE ${SCRIPT} "${script}")
