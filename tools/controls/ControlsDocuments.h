#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Every document that lists the game's controls, and the sections of it that ControlsText writes.

struct ControlsSection {
    std::string begin;  // the line after which the section starts
    std::string end;    // the line before which it ends
    std::string (*write)();
};

struct ControlsDocument {
    std::string path;  // from the checkout's root
    std::vector<ControlsSection> sections;
};

const std::vector<ControlsDocument>& controlsDocuments();

// Writes every document's sections under root, each file only if its bytes change, or with
// check compares them alone. Prints one line on out for each document written, out of date or
// without its markers. Returns 1 if any was out of date (with check) or could not be written.
int writeControlsDocuments(const std::filesystem::path& root, bool check, std::FILE* out);
