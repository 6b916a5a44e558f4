#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/storage/record.h"

namespace backend {

/// One typed parameter of an analytics event or a custom key of a crash report: exactly one value is set.
struct BackendParameter {
    std::string name;
    std::optional<std::string> text;
    std::optional<int64_t> integer;
    std::optional<double> number;
    std::optional<bool> flag;
    /// An account key or the like: a real service needs its text, but no local record ever holds it.
    bool secret = false;

    static BackendParameter Text(std::string name, std::string value);
    static BackendParameter Integer(std::string name, int64_t value);
    static BackendParameter Number(std::string name, double value);
    static BackendParameter Flag(std::string name, bool value);
    static BackendParameter Secret(std::string name, std::string value);
    /// What a local record keeps of it: a secret becomes a flag that says whether it was set.
    BackendParameter Recorded() const;

    void Fields(engine::Record& r) {
        r("name", name);
        r("text", text);
        r("integer", integer);
        r("number", number);
        r("flag", flag);
    }
};

}  // namespace backend
