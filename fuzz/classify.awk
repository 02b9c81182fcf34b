# Says whose fault a sanitizer or libFuzzer report is, from the first stack trace in it:
#
#   awk -v checkout=DIR -v binary=FUZZER -f fuzz/classify.awk REPORT
#
# prints "ours FRAME", "assimp FRAME", "other FRAME" or "none". The frame that decides is the
# innermost one outside the sanitizer and libFuzzer runtime and outside the frames that only carry
# a signal or an uncaught exception to the end of the process. The runtime is linked into the
# fuzzer binary without debug information, so its frames name the binary but no source file; every
# frame of ours names its source file (the build has debug information), and only that source file
# says it is ours: under DIR/src/ or DIR/fuzz/, wherever the checkout DIR is. Assimp's frames name
# its library (Debian's has no debug information) or, inlined, its headers.
#
# An abort, wherever it is called, reaches libFuzzer's signal handler through libc (abort, raise,
# pthread_kill), and the handler's stack trace goes back out through libc's signal frame; an
# uncaught exception gets there from __cxa_throw through libstdc++'s std::terminate, and, when a
# noexcept frame stops it, through the personality routine and libgcc's unwinder too. Those frames
# would make every abort and uncaught exception "other", so they are passed over by name. An
# exception that libstdc++ throws on its caller's behalf (vector::at's std::__throw_out_of_range_fmt,
# reserve's std::__throw_length_error, string::substr) comes from there through the library's own
# frames, named or not, and its headers' templates: past __cxa_throw those are passed over too, up
# to the frame that called into the library. Static
# functions among them (and libc's internal ones when its debug symbols are not installed) have no
# name: such a frame of libc, libstdc++ or libgcc_s is passed over when a named delivering frame
# follows further out, and libc's signal frame when it comes straight after libFuzzer's handler.
# Any other frame of theirs decides, so a crash inside libc or libstdc++ itself still reads as
# "other", with or without their symbols.
function decide(kind, frame) {
    sub(/ \(BuildId: [0-9a-f]+\)$/, "", frame)
    sub(/^ +/, "", frame)
    print kind " " frame
    decided = 1
    exit
}

function delivers(name) {
    if (name ~ /^(__restore_rt|raise|gsignal|abort|__assert_fail|__assert_fail_base)$/) return 1
    if (name ~ /^(__)?pthread_kill(_implementation|_internal)?$/) return 1
    if (name ~ /^(std::terminate\(\)|__cxxabiv1::__terminate\()/) return 1
    if (name == "__gnu_cxx::__verbose_terminate_handler()") return 1
    if (name ~ /^(__cxa_throw|__cxa_rethrow|__cxa_call_terminate|__gxx_personality_v0)$/) return 1
    return name ~ /^_Unwind_[A-Za-z0-9_]+$/
}

/^ +#[0-9]+ 0x[0-9a-f]+ / {
    if (seen_first_stack && $1 == "#0") exit
    seen_first_stack = 1
    line = $0
    sub(/ \(BuildId: [0-9a-f]+\)$/, "", line)
    location = line
    sub(/.* /, "", location)
    name = ""
    if ($3 == "in") {
        name = line
        sub(/^ +#[0-9]+ 0x[0-9a-f]+ in /, "", name)
        name = substr(name, 1, length(name) - length(location) - 1)
    }
    module = ""
    source = ""
    if (location ~ /^\(.*\+0x[0-9a-f]+\)$/) {
        module = substr(location, 2, length(location) - 2)
        sub(/\+0x[0-9a-f]+$/, "", module)
        if (module == binary) {
            last_runtime = name
            next
        }
        kind = module ~ /\/libassimp\.so/ ? "assimp" : "other"
    } else {
        source = location
        sub(/(:[0-9]+)+$/, "", source)
        if (source ~ /\/compiler-rt\//) {
            last_runtime = name
            next
        }
        if (index(source, checkout "/src/") == 1 || index(source, checkout "/fuzz/") == 1)
            kind = "ours"
        else if (source ~ /^\/usr\/include\/assimp\//) kind = "assimp"
        else kind = "other"
    }
    # Right after libFuzzer's handler of a deadly signal or a timeout, libc's frame is the signal's.
    after_handler = !outside_seen &&
        last_runtime ~ /^fuzzer::.*(Crash|Alarm)[A-Za-z]*(Callback|Handler)\(/
    outside_seen = 1
    if (kind == "other") {
        if (delivers(name)) {
            held = ""
            if (name ~ /^__cxa_(re)?throw$/) thrown = 1
            next
        }
        if (thrown && (module ~ /\/libstdc\+\+\.so/ || source ~ /\/include\/c\+\+\/[0-9]+\//)) next
        if (name == "" && module ~ /\/lib(c|stdc\+\+|gcc_s)\.so/) {
            if (after_handler && module ~ /\/libc\.so/) next
            if (held == "") held = $0
            next
        }
    }
    if (held != "") decide("other", held)
    decide(kind, $0)
}

END {
    if (decided) exit
    if (held != "") decide("other", held)
    print "none"
}
