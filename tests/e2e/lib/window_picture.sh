# Sourced by the scripts that find the real game's window and read its state off the picture (they
# set scratch): windows lists the windows a search finds, window_appears waits for one, shows waits
# for a state's picture, moves for the view to move, closed for the window to go.

# windows SEARCH...: the ids of the visible windows that `xdotool search --onlyvisible SEARCH...`
# finds, one a line; nothing, with status 1, when none does. xdotool walks every window on the
# display and stops with an X error (BadWindow) when one goes while it looks: Wine tears its own
# windows down after a game quits. Such a walk proves nothing, and is taken again.
windows() {
  local found
  while :; do
    if found=$(xdotool search --onlyvisible "$@" 2>"$scratch/xdotool.err"); then
      printf '%s\n' "$found"
      return 0
    fi
    grep -q 'X Error' "$scratch/xdotool.err" || return 1
  done
}

# window_appears SECONDS SEARCH...: waits up to SECONDS for a visible window that SEARCH finds and
# prints the first; status 1 if none comes.
window_appears() {
  local end=$((SECONDS + $1)) found
  shift
  while [ "$SECONDS" -lt "$end" ]; do
    found=$(windows "$@") && { head -n 1 <<<"$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# shows WINDOW waiting|playing: waits up to a minute for that state's picture in WINDOW, and leaves
# it in $scratch/shown.png. The waiting screen is the game's grey clear colour alone; a window not
# drawn yet shows whatever lay under it. A game shows the scene, more than one colour: look for it
# only after the waiting screen, once the window has been drawn.
shows() {
  local end=$((SECONDS + 60)) seen
  while [ "$SECONDS" -lt "$end" ]; do
    import -window "$1" "$scratch/shown.png"
    seen=$(identify -format '%k %[fx:int(255*mean)]' "$scratch/shown.png")
    case "$2: $seen" in
      "waiting: 1 25" | "waiting: 1 26") return 0 ;;
      "playing: 1 "*) ;;
      playing:*) return 0 ;;
    esac
    sleep 0.1
  done
  return 1
}

# moves WINDOW PNG: waits up to a minute until the picture in WINDOW differs from PNG in more
# pixels than the swaying trunk sweeps (8190): the view has moved.
moves() {
  local end=$((SECONDS + 60)) count
  while [ "$SECONDS" -lt "$end" ]; do
    import -window "$1" "$scratch/shown.png"
    count=$(compare -metric AE "$2" "$scratch/shown.png" null: 2>&1) || true
    [ "${count%% *}" -gt 20000 ] 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# closed NAME: waits up to a minute until no window is named NAME (a regular expression). A game's
# window goes with its connection to the X server, a moment after its process has ended: the next
# game's window is then not mistaken for it.
closed() {
  local end=$((SECONDS + 60))
  while windows --name "$1" >/dev/null && [ "$SECONDS" -lt "$end" ]; do sleep 0.1; done
  ! windows --name "$1" >/dev/null
}
