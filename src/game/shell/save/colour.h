#pragma once

#include "engine/storage/record.h"

/// A saved colour, channels 0..1, stored as {"r", "g", "b", "a"}.
struct Colour {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    bool operator==(const Colour&) const = default;
    void Fields(engine::Record& record) {
        record("r", r);
        record("g", g);
        record("b", b);
        record("a", a);
    }
};
