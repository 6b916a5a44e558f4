#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

/// Hides the block it sits on as soon as it is made: a block of store information that this game does not show on
/// any platform.
class InfoBlockDisabler : public engine::Component {
private:
    void OnCreate() override { Owner().SetActive(false); }
};

/// Hides the privacy-policy button it sits on as soon as it is made, on every platform.
class PrivacyPolicyButtonDisabler : public engine::Component {
private:
    void OnCreate() override { Owner().SetActive(false); }
};
