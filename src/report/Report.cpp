/*
 * The line leaves in separate writes to the stream, so format needs no newline.
 */
#include "report/Report.h"

#include <cstdarg>

void report(std::FILE* stream, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stream, format, arguments);
    va_end(arguments);
    std::fputc('\n', stream);
    std::fflush(stream);
}
