# Says whose fault a sanitizer or libFuzzer report is, from the first stack trace in it:
#
#   awk -v checkout=DIR -v binary=FUZZER -f fuzz/classify.awk REPORT
#
# prints "ours FRAME", "assimp FRAME", "other FRAME" or "none". The frame that decides is the
# innermost one outside the sanitizer and libFuzzer runtime. Those are linked into the fuzzer
# binary without debug information, so their frames name the binary but no source file; every
# frame of ours names its source file (the build has debug information), and only that source file
# says it is ours: under DIR/src/ or DIR/fuzz/, wherever the checkout DIR is. Assimp's frames name
# its library (Debian's has no debug information) or, inlined, its headers.
function decide(kind, frame) {
    sub(/ \(BuildId: [0-9a-f]+\)$/, "", frame)
    sub(/^ +/, "", frame)
    print kind " " frame
    decided = 1
    exit
}

/^ +#[0-9]+ 0x[0-9a-f]+ / {
    if (seen_first_stack && $1 == "#0") exit
    seen_first_stack = 1
    line = $0
    sub(/ \(BuildId: [0-9a-f]+\)$/, "", line)
    location = line
    sub(/.* /, "", location)
    if (location ~ /^\(.*\+0x[0-9a-f]+\)$/) {
        module = substr(location, 2, length(location) - 2)
        sub(/\+0x[0-9a-f]+$/, "", module)
        if (module == binary) next
        if (module ~ /\/libassimp\.so/) decide("assimp", $0)
        decide("other", $0)
    }
    source = location
    sub(/(:[0-9]+)+$/, "", source)
    if (source ~ /\/compiler-rt\//) next
    if (index(source, checkout "/src/") == 1 || index(source, checkout "/fuzz/") == 1) decide("ours", $0)
    if (source ~ /^\/usr\/include\/assimp\//) decide("assimp", $0)
    decide("other", $0)
}

END {
    if (!decided) print "none"
}
