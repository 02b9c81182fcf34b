# Sourced by the build and package scripts: what makes two builds of one commit the same bytes,
# whichever folder, time, umask or TMPDIR they ran under.

# The time that every archive entry and package file carries: the commit's. scripts/release.sh
# exports it for its clean export of HEAD, which has no git; outside a checkout it is now.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH

# path_map FOLDER...: compiler flags that write each FOLDER as "." into what is compiled there
# (__FILE__, debug lines), so that the folder a build ran in leaves no trace in its binaries.
path_map() {
  local folder
  for folder in "$@"; do printf -- '-ffile-prefix-map=%s=. ' "$folder"; done
}

# normalize_zip ZIP: the zip's members in byte order of their names, each dated SOURCE_DATE_EPOCH,
# rw-r--r-- (rwxr-xr-x if executable) and without owners, as Debian's own packages are made.
normalize_zip() {
  strip-nondeterminism --type zip --timestamp "$SOURCE_DATE_EPOCH" "$1"
}
