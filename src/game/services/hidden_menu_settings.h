#pragma once

#include <string>

#include "engine/storage/record.h"

/// The developer menu's settings. The access code lives only in the shipped settings file; without one the gate
/// opens for nobody.
struct HiddenMenuSettings {
    static constexpr const char* kPath = "settings/hidden_menu.json";

    std::string access_code;
    std::string store_page_url;  ///< empty: the "Rate app" button is hidden

    void Fields(engine::Record& r) {
        r("access_code", access_code);
        r("store_page_url", store_page_url);
    }
    /// The shipped settings, or the player's own file of that name.
    static HiddenMenuSettings Load();
};
