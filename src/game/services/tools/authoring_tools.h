#pragma once

#include "engine/scene/component.h"

/// Small helpers the game's authors put on objects while building content.

/// Names each child "item" and its index, so that a row of copies reads in order.
class renameObjects : public engine::Component {
private:
    void OnCreate() override;
};

/// Logs when its object is switched off, to find what switches it.
class OnDisableDebug : public engine::Component {
private:
    void OnDisable() override;
};
