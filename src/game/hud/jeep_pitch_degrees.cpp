/*
 * Turns the rotation of the player car's body into a signed pitch each frame, then shows it as
 * text and as a tilted line. Without a body, or with a pitch that is not finite, the last reading
 * stays.
 */
#include "game/hud/jeep_pitch_degrees.h"

#include <cmath>
#include <numbers>

#include "engine/math/numbers.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/gameplay_manager.h"

namespace {
constexpr float kHalfTurn = 180;     ///< degrees
constexpr float kTiltLength = 0.8f;  ///< of the view's width the tilt bar spans
}  // namespace

// 350 becomes -10, while exactly 180 stays 180.
float jeepPitchDegrees::SignedPitch(float eulerX) { return eulerX > kHalfTurn ? eulerX - 2 * kHalfTurn : eulerX; }

std::string jeepPitchDegrees::DegreesText(float pitch) {
    std::string whole = engine::FormatFixed(pitch, 0);
    // A slight nose-up pitch such as -0.3 rounds to "-0", which would flicker against "0" on level
    // ground.
    if (whole == "-0") whole = "0";
    return whole + "°";
}

void jeepPitchDegrees::OnFrame() {
    if (!rigid && gameplayManager::HasPlayerCar()) rigid = gameplayManager::instance->CarBody();
    engine::RigidBody* body = rigid.Get();
    if (!body) return;
    float pitch = SignedPitch(engine::ToEuler(body->Owner().Rotation()).x);
    if (!std::isfinite(pitch)) return;
    if (engine::Text* text = textDegrees.Get()) text->text = DegreesText(pitch);
    DrawTilt(pitch);
}

void jeepPitchDegrees::DrawTilt(float pitch) {
    engine::PolyLine* line = tilt.Get();
    engine::RectTransform* box = line ? line->Owner().Get<engine::RectTransform>() : nullptr;
    if (!box) return;
    engine::Vec2 size = box->Area().Size();
    engine::Vec2 centre = size * 0.5f;
    // A nose-up pitch is a negative turn about x: the bar rises to the right, where the car's nose is drawn.
    float radians = -pitch * std::numbers::pi_v<float> / kHalfTurn;
    // Half the bar, laid off both ways from the centre: in a view 200 wide it is 80 long, so the
    // bar spans 160.
    engine::Vec2 half = engine::Vec2(std::cos(radians), std::sin(radians)) * (size.x * kTiltLength * 0.5f);
    line->points = {centre - half, centre + half};
}
