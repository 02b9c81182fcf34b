#!/usr/bin/env bash
# fuzz/classify.awk names whose fault a fuzz report is by the source file of its innermost frame
# outside the sanitizer runtime, never by the checkout's path: the reports here are real ones from
# a checkout at /tmp/x/src/, whose binary path holds "/src/" too. Assimp's out-of-memory report
# starts with runtime frames in the fuzzer binary and goes on in libassimp; the leak was planted in
# src/assets/Model.cpp and starts with the runtime's operator new.
set -euo pipefail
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
check /dev/null /tmp/x/src none
exit $status
