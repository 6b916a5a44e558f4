/*
 * Registers four pictures drawn by code: a race icon with one flag or two, and a level picture in
 * colour or grey. Each registration hands DrawPicture a function that gives the colour at a point
 * p, laid out on a unit square with y upwards. Those functions paint back to front: Flag
 * overwrites the colour where it covers p and leaves it alone elsewhere, so the order of calls
 * decides what lies in front.
 */
#include "content/scenarios/race/race_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "content/scenarios/scenario_pictures.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace content::race {

using engine::Vec2;
using engine::Vec4;

namespace {

constexpr int kIconSize = 128;              ///< pixels
constexpr int kPictureWidth = 384;          ///< pixels
constexpr int kPictureHeight = 216;         ///< pixels
const Vec4 kAccent{1.0f, 0.48f, 0.1f, 1};   ///< sRGB, the game's one accent
const Vec4 kDark{0.06f, 0.06f, 0.07f, 1};   ///< sRGB
const Vec4 kWhite{0.96f, 0.96f, 0.96f, 1};  ///< sRGB

/// A chequered flag on a pole, its cloth's lower left corner at `at`, `size` across.
bool Flag(Vec2 p, Vec2 at, float size, Vec4& out) {
    if (p.x >= at.x - 0.035f && p.x < at.x && p.y > at.y - size * 0.55f && p.y < at.y + size * 0.7f) {
        out = kWhite;
        return true;
    }
    Vec2 local = (p - at) / size;
    local.y -= 0.06f * std::sin(local.x * 6.0f);  // the cloth waves
    if (local.x < 0 || local.x > 1 || local.y < 0 || local.y > 0.7f) return false;
    // Squares are a fifth of the flag's width, dark where column plus row is odd: local (0.5, 0.3)
    // is column 2, row 1, so dark. The bounds test has to come first, since the cast would fold
    // small negatives into square 0.
    int squares = static_cast<int>(local.x * 5) + static_cast<int>(local.y * 5);
    out = squares % 2 ? kDark : kWhite;
    return true;
}

Vec4 Icon(Vec2 p, bool pack) {
    float distance = glm::length(p - Vec2(0.5f));
    Vec4 colour(0);
    if (distance < 0.48f) colour = kAccent;
    if (pack && Flag(p, {0.42f, 0.42f}, 0.34f, colour)) colour = glm::mix(colour, kAccent, 0.35f);
    Flag(p, {pack ? 0.3f : 0.33f, pack ? 0.3f : 0.36f}, pack ? 0.38f : 0.42f, colour);
    // Clears the alpha of anything a flag painted past the rim, so the icon stays round if a flag
    // is made larger.
    if (distance >= 0.48f) colour.w = 0;
    return colour;
}

/// The highway from the driver's seat: sky, the meadow, the road narrowing to the horizon and its lane lines.
Vec4 Highway(Vec2 p, bool locked) {
    constexpr float kHorizon = 0.55f;
    Vec4 colour;
    if (p.y > kHorizon) {
        colour = glm::mix(Vec4(0.72f, 0.82f, 0.9f, 1), Vec4(0.25f, 0.5f, 0.85f, 1), (p.y - kHorizon) / (1 - kHorizon));
        float hill = kHorizon + 0.05f + 0.03f * std::sin(p.x * 9) + 0.02f * std::sin(p.x * 23 + 1);
        if (p.y < hill) colour = {0.2f, 0.36f, 0.2f, 1};
    } else {
        float depth = (kHorizon - p.y) / kHorizon;  // 0 at the horizon, 1 at the bottom
        colour = glm::mix(Vec4(0.45f, 0.58f, 0.32f, 1), Vec4(0.3f, 0.47f, 0.2f, 1), depth);
        // Half the road's width, 0.02 at the horizon and 0.52 at the bottom. At depth 0.5 it is
        // 0.27, so the road covers x from 0.23 to 0.77.
        float half = 0.02f + 0.5f * depth;
        float across = (p.x - 0.5f) / half;
        if (std::fabs(across) < 1) {
            colour = {0.2f, 0.2f, 0.22f, 1};
            float stripe = 0.012f / std::max(half, 0.05f);
            // The power squeezes the dashes together towards the horizon: of the 14 repeats, the
            // nearest alone takes depth 0.83 to 1.
            bool dash = std::fmod(std::pow(depth, 0.4f) * 14, 1.0f) < 0.5f;
            for (float lane : {-1.0f / 3, 1.0f / 3})
                if (std::fabs(across - lane) < stripe && dash) colour = kWhite;
            if (std::fabs(std::fabs(across) - 0.92f) < stripe) colour = kWhite;
        }
        Flag(p, {0.62f, 0.25f}, 0.14f, colour);  // the finish, far off
    }
    // Done last, so that the flag and the lines turn grey with the rest.
    if (locked) {
        float grey = 0.3f * colour.x + 0.55f * colour.y + 0.15f * colour.z;
        colour = {grey * 0.55f, grey * 0.55f, grey * 0.6f, 1};
    }
    return colour;
}

}  // namespace

std::string IconPath(bool pack) { return pack ? "scenarios/race/icon pack" : "scenarios/race/icon duel"; }

std::string LevelPicturePath(bool locked) { return locked ? "scenarios/race/level locked" : "scenarios/race/level"; }

void RegisterRacePictures() {
    for (bool pack : {false, true})
        engine::Resources::Register<engine::Texture>(IconPath(pack), [pack] {
            return scenarios::DrawPicture(IconPath(pack), kIconSize, kIconSize,
                                          [pack](Vec2 p) { return Icon(p, pack); });
        });
    for (bool locked : {false, true})
        engine::Resources::Register<engine::Texture>(LevelPicturePath(locked), [locked] {
            return scenarios::DrawPicture(LevelPicturePath(locked), kPictureWidth, kPictureHeight,
                                          [locked](Vec2 p) { return Highway(p, locked); });
        });
}

}  // namespace content::race
