#pragma once

#include <string>

#include "engine/scene/component.h"

/// Opens a web address in the system browser when the button on its object is clicked.
class OpenURL : public engine::Component {
public:
    std::string URL;             ///< the address; a setting of whoever places the button, empty by default
    std::string overrideForIOS;  ///< opened instead on iOS when not empty

    /// The address this platform opens.
    const std::string& Address() const;

private:
    void OnStart() override;
    void Open();
};
