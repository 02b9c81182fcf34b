#!/usr/bin/env bash
# fuzz/classify.awk names whose fault a fuzz report is by the source file of its innermost frame
# outside the sanitizer runtime, never by the checkout's path: the reports here are real ones from
# a checkout at /tmp/x/src/, whose binary path holds "/src/" too. Assimp's out-of-memory report
# starts with runtime frames in the fuzzer binary and goes on in libassimp; the leak was planted in
# src/assets/Model.cpp and starts with the runtime's operator new.
#
# An abort or an uncaught exception is named by the first frame past the ones that only deliver it:
# libc's signal frame, pthread_kill, raise and abort, and for an exception libstdc++'s terminate
# frames, __cxa_throw and, through a noexcept frame, the personality routine and libgcc's unwinder.
# The Assimp abort is a fuzz-found COLLADA input on which Assimp's ai_assert fails; the same input
# is also given with a symbolizer that did not read libc's debug symbols (libc6-dbg), so that
# pthread_kill's frame has no name. Planted after the Animator steps in fuzz/ImportInput.cpp: an
# abort(), a failed assert() (built without NDEBUG there), a throw that escapes the fuzz target, a
# throw that meets a noexcept function compiled by g++ (as Assimp is), and a __builtin_trap(), whose
# SIGILL goes from libc's signal frame straight to our frame. A crash inside libc itself still
# reads as other, with libc's symbols or without: a memcpy from a wild pointer, planted there too,
# which the sanitizer passes on to libc's memcpy. An exception that libstdc++ throws for its caller
# is named by the caller, past the library's throw helper and the library's frames or header
# templates on the way: vector::at and vector::reserve (their templates inlined into ours) and
# string::substr (in the library), each planted there with an argument out of range.
#
# scripts/fuzz.sh runs each input it kept again under the fuzz run's time limit (fuzz/replay.sh):
# a slow input planted there (a loop that takes a MiB now and then) is a timeout in our loop under
# the limit; without one it ran for two and a half minutes to an out-of-memory, reported by
# libstdc++'s frame that last asked for memory. Both reports are the real fuzz target's; a stand-in
# for it answers with one or the other as it was given a time limit or not.
set -euo pipefail
# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
fixtures=tests/fixtures/fuzz
status=0
# check REPORT CHECKOUT EXPECTED
check() {
  local verdict
  verdict=$(awk -v checkout="$2" -v binary=/tmp/x/src/build-fuzz/import_fuzzer -f fuzz/classify.awk "$1")
  if [ "$verdict" != "$3" ]; then
    printf 'FAIL: %s from checkout %s:\n  got      %s\n  expected %s\n' "$1" "$2" "$verdict" "$3"
    status=1
  fi
}
check $fixtures/assimp-out-of-memory.txt /tmp/x/src "assimp #8 0x7fef15cc3dc2  (/lib/x86_64-linux-gnu/libassimp.so.5+0x2c3dc2)"
check $fixtures/ours-leak.txt /tmp/x/src \
  "ours #1 0x55ecab1f846f in Model::load(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&) /tmp/x/src/src/assets/Model.cpp:45:23"
# Our source is ours only under the checkout the fuzzer was built from.
check $fixtures/ours-leak.txt /tmp/y \
  "other #1 0x55ecab1f846f in Model::load(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&) /tmp/x/src/src/assets/Model.cpp:45:23"
check $fixtures/assimp-abort.txt /tmp/x/src "assimp #7 0x7f7e183c19b4  (/lib/x86_64-linux-gnu/libassimp.so.5+0x1c19b4)"
check $fixtures/assimp-abort-no-libc-symbols.txt /tmp/x/src \
  "assimp #7 0x7f6fd0bc19b4  (/lib/x86_64-linux-gnu/libassimp.so.5+0x1c19b4)"
check $fixtures/ours-abort.txt /tmp/x/src \
  "ours #7 0x55877be2149c in importFuzzInput(unsigned char const*, unsigned long) /tmp/x/src/fuzz/ImportInput.cpp:31:19"
check $fixtures/ours-assert.txt /tmp/x/src \
  "ours #9 0x5634970b64c6 in importFuzzInput(unsigned char const*, unsigned long) /tmp/x/src/fuzz/ImportInput.cpp:33:5"
check $fixtures/ours-uncaught-exception.txt /tmp/x/src \
  "ours #11 0x56245852751e in importFuzzInput(unsigned char const*, unsigned long) /tmp/x/src/fuzz/ImportInput.cpp:31:19"
check $fixtures/ours-exception-through-noexcept.txt /tmp/x/src \
  "ours #14 0x55e1870e8e5e in throwPlanted() /tmp/x/src/fuzz/ImportInput.cpp:17:30"
check $fixtures/ours-trap.txt /tmp/x/src \
  "ours #4 0x562202888497 in importFuzzInput(unsigned char const*, unsigned long) /tmp/x/src/fuzz/ImportInput.cpp:30:19"
# The first frame past the delivering ones decides, even when it is not ours: no search further out.
check $fixtures/ours-abort.txt /tmp/y \
  "other #7 0x55877be2149c in importFuzzInput(unsigned char const*, unsigned long) /tmp/x/src/fuzz/ImportInput.cpp:31:19"
check $fixtures/other-libc-memcpy.txt /tmp/x/src \
  "other #0 0x7f33327b2885 in __memcpy_avx512_unaligned_erms string/../sysdeps/x86_64/multiarch/memmove-vec-unaligned-erms.S:362"
check $fixtures/other-libc-memcpy-no-libc-symbols.txt /tmp/x/src \
  "other #0 0x7f25b29b2885  (/lib/x86_64-linux-gnu/libc.so.6+0x16d885)"
check /dev/null /tmp/x/src none
check $fixtures/ours-out-of-range.txt /tmp/x/src \
  "ours #14 0x55e0b920b36f in importFuzzInput(unsigned char const*, unsigned long) /tmp/x/src/fuzz/ImportInput.cpp:33:33"
check $fixtures/ours-length-error.txt /tmp/x/src \
  "ours #13 0x560bd177335c in importFuzzInput(unsigned char const*, unsigned long) /tmp/x/src/fuzz/ImportInput.cpp:32:13"
check $fixtures/ours-substr-out-of-range.txt /tmp/x/src \
  "ours #13 0x55742d78f3b0 in importFuzzInput(unsigned char const*, unsigned long) /tmp/x/src/fuzz/ImportInput.cpp:30:47"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/import_fuzzer" <<STANDIN
#!/bin/sh
case " \$* " in
  *" -timeout="*) cat $PWD/$fixtures/ours-timeout.txt ;;
  *) cat $PWD/$fixtures/ours-timeout-replayed-without-timeout.txt ;;
esac
STANDIN
chmod +x "$scratch/import_fuzzer"
touch "$scratch/timeout-planted"
# shellcheck source=fuzz/replay.sh
source fuzz/replay.sh
listed=$(checkout=/tmp/x/src binary=/tmp/x/src/build-fuzz/import_fuzzer list_failures "$scratch/import_fuzzer" \
  "$scratch/timeout-planted") && fail_status=0 || fail_status=$?
expected="OURS (timeout): $scratch/timeout-planted: #5 0x563617654207 in importFuzzInput(unsigned char const*, unsigned long) /tmp/x/src/fuzz/ImportInput.cpp:33:32"
if [ "$listed" != "$expected" ] || [ "$fail_status" -ne 1 ]; then
  printf 'FAIL: the kept timeout, run again, is listed (status %s) as:\n  %s\nnot\n  %s\n' "$fail_status" "$listed" "$expected"
  status=1
fi
exit $status
