// skitterfen-controls [--check] [ROOT]: writes the controls into every document that lists them,
// from the game's own tables, as tools/content writes the content. --check compares instead, and
// fails naming each document out of date. ROOT is the checkout (by default the one it was built
// from).
#include <cstring>

#include "ControlsDocuments.h"
#include "report/Report.h"

int main(int argc, char** argv) {
    bool check = false;
    const char* root = SKITTERFEN_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else if (argv[i][0] != '-') {
            root = argv[i];
        } else {
            report(stdout, "usage: skitterfen-controls [--check] [ROOT]");
            return 2;
        }
    }
    return writeControlsDocuments(root, check, stdout);
}
