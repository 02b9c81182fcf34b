# Sourced by the scripts that listen to the game through SDL's disk driver.

# mix_rms FILE SECONDS: waits until SDL's disk driver has added SECONDS of mix to FILE (16-bit
# stereo at 44,100 Hz) and prints the RMS level (sox) of exactly what it added. The driver writes
# as it plays, and on a busy machine it falls behind the clock: so this counts bytes, not seconds,
# and gives up, loudly, only after a minute. The buffer after the file's end now (the game's 1,024
# frames) is left out: the driver may have mixed it before the caller's last look at the game, and
# not written it yet.
mix_rms() {
  local file=$1 bytes from size
  bytes=$(awk -v s="$2" 'BEGIN { printf "%d", s * 44100 * 4 }')
  size=$(stat -c %s "$file") || return 1
  from=$((size / 4 * 4 + 1024 * 4))
  size=$from
  for _ in $(seq 600); do
    size=$(stat -c %s "$file") || return 1
    [ $((size - from)) -lt "$bytes" ] || break
    sleep 0.1
  done
  [ $((size - from)) -ge "$bytes" ] || { echo "mix_rms: $file grew by only $((size - from)) of $bytes bytes" >&2; return 1; }
  dd if="$file" iflag=skip_bytes,count_bytes skip="$from" count="$bytes" bs=65536 status=none |
    sox -t raw -e signed -b 16 -c 2 -r 44100 - -n stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'
}
