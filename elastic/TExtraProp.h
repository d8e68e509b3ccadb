#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TObject;

// An integer property scaled with the form, reached from `target` through a path of property
// names (every name but the last names an object-valued property).
struct TExtraProp {
    TObject* target = nullptr; // not owned
    std::vector<std::string> path;
    // 0: with the form's width, 1: with its height, 2 and above: with the mean of both.
    std::uint8_t kind = 0;
    int base = -1; // the value at the reference size; -1 until captured
};
