/*
 * Colours a glow's material, either steadily or by sweeping one channel at a time through a
 * looping list of steps. Advance changes the channels and derives col from them, and Show writes
 * col, scaled by brightness, to the renderer's first material.
 */
#include "game/level/effects/neon_rainbow.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace {
constexpr float kChannelFull = 255;
}

float& neonRainbow::Channel(int code) { return code == 0 ? r : code == 1 ? g : b; }

void neonRainbow::Advance(float seconds) {
    if (cols.empty() || up.size() < cols.size()) return;
    if (cur < 0 || cur >= static_cast<int>(cols.size())) cur = 0;
    bool rising = up[static_cast<size_t>(cur)];
    // Overshoot is dropped at the bound: 250 rising by 120 * 0.1 = 12 becomes 255, not 262. A call
    // therefore finishes one step at most, however long the frame.
    curv += (rising ? seconds : -seconds) * speed;
    bool reached = rising ? curv >= max : curv <= min;
    if (reached) curv = rising ? max : min;
    Channel(cols[static_cast<size_t>(cur)]) = curv;
    if (reached) {
        cur = (cur + 1) % static_cast<int>(cols.size());
        // The next step carries on from its own channel's present value, so the colour does not
        // jump.
        curv = Channel(cols[static_cast<size_t>(cur)]);
    }
    col = {r / kChannelFull, g / kChannelFull, b / kChannelFull, 1};
}

void neonRainbow::SetColour(engine::Vec4 colour) {
    // Without this the next frame's sweep would overwrite the colour.
    useRainbow = false;
    r = colour.x * kChannelFull;
    g = colour.y * kChannelFull;
    b = colour.z * kChannelFull;
    col = {colour.x, colour.y, colour.z, 1};
    Show();
}

void neonRainbow::OnStart() {
    if (!cols.empty()) curv = Channel(cols[0]);
    Show();
}

void neonRainbow::OnFrame() {
    if (!useRainbow) return;
    Advance(engine::Time::Delta());
    Show();
}

void neonRainbow::Show() {
    // A colour may be set before the glow's first start, while it is still switched off.
    if (!l) l = Owner().Get<engine::MeshRenderer>();
    engine::MeshRenderer* glow = l.Get();
    if (!glow || glow->materials.empty() || !glow->materials[0]) return;
    glow->materials[0]->SetColor("_Color", {col.x * brightness, col.y * brightness, col.z * brightness, 1});
}
