#include "game/damage/visuals/belt_uv.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/material.h"

namespace {
constexpr float kBeltSpeed = 325;  ///< texture lengths a second
}

void beltUV::OnStart() { speed = kBeltSpeed; }

void beltUV::OnFrame() {
    // The textures repeat every whole length, so only the fraction is kept: a belt that runs for hours keeps the
    // precision of its first second.
    Offset.x = std::fmod(Offset.x + engine::Time::Delta() * speed, 1.0f);
    if (!mat) return;
    engine::Vec4 shift(Offset, 0, 0);
    mat->SetVector(kPictureOffset, shift);
    mat->SetVector(kBumpsOffset, shift);
}
