#pragma once

#include <string>

#include "engine/scene/component.h"

/// Opens the privacy policy, or the terms of use, from the game's settings when the button on its object is
/// clicked. Without an address for this platform the button hides itself.
class OpenPolicyURL : public engine::Component {
public:
    bool openTermsOfUse = false;  ///< false opens the privacy policy

    std::string Address() const;

private:
    void OnStart() override;
    void Open();
};
