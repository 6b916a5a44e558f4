#include "content/maps/kit/pace_notes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/road.h"
#include "content/maps/kit/road_devices.h"
#include "content/screens/hud/pace_note_cards.h"
#include "content/shapes/mesh_builder.h"
#include "engine/math/units.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "game/world/labels/start_lights_rally.h"

namespace content::kit {

namespace {

using Call = coDriverPoint::typeAction;

struct Bend {
    float from = 0, to = 0;  ///< metres along
    float turn = 0;          ///< degrees, + to the right
    float tightest = 1e9f;   ///< metres of radius
};

/// Grades one to six, left then right.
constexpr std::array<std::array<Call, 2>, 6> kGrades = {{{Call::oneLeft, Call::oneRight},
                                                         {Call::twoLeft, Call::twoRight},
                                                         {Call::threeLeft, Call::threeRight},
                                                         {Call::fourLeft, Call::fourRight},
                                                         {Call::fiveLeft, Call::fiveRight},
                                                         {Call::sixLeft, Call::sixRight}}};
constexpr std::array<std::array<Call, 2>, 6> kIntoGrades = {{{Call::intoOneLeft, Call::intoOneRight},
                                                             {Call::intoTwoLeft, Call::intoTwoRight},
                                                             {Call::intoThreeLeft, Call::intoThreeRight},
                                                             {Call::intoFourLeft, Call::intoFourRight},
                                                             {Call::intoFiveLeft, Call::intoFiveRight},
                                                             {Call::intoSixLeft, Call::intoSixRight}}};

/// Runs of road that turn one way more tightly than straight, long enough in turn to be called.
std::vector<Bend> FindBends(const std::vector<float>& headings, const PaceNoteRules& rules) {
    std::vector<Bend> bends;
    if (headings.size() < 3) return bends;
    // Unwrapped, so that a bend through north reads as one turn.
    std::vector<float> unwrapped(headings.size());
    unwrapped[0] = headings[0];
    for (size_t i = 1; i < headings.size(); ++i) {
        float change = std::remainder(headings[i] - headings[i - 1], 360.0f);
        unwrapped[i] = unwrapped[i - 1] + change;
    }
    const float straight = engine::kDegreesPerRadian / rules.straightRadius;  ///< degrees a metre
    Bend current;
    int side = 0;
    auto close = [&] {
        if (side != 0 && std::abs(current.turn) >= rules.leastTurn) bends.push_back(current);
        side = 0;
    };
    for (size_t i = 1; i + 1 < unwrapped.size(); ++i) {
        float curvature = (unwrapped[i + 1] - unwrapped[i - 1]) / (2 * rules.step);
        int now = std::abs(curvature) < straight ? 0 : (curvature > 0 ? 1 : -1);
        float along = static_cast<float>(i) * rules.step;
        if (now != side) {
            close();
            if (now != 0) current = {.from = along, .to = along};
            side = now;
        }
        if (side == 0) continue;
        current.to = along;
        current.turn += curvature * rules.step;
        current.tightest = std::min(current.tightest, engine::kDegreesPerRadian / std::abs(curvature));
    }
    close();
    return bends;
}

Call CallFor(const Bend& bend, bool linked, const PaceNoteRules& rules) {
    size_t right = bend.turn > 0 ? 1 : 0;
    float turn = std::abs(bend.turn);
    if (bend.tightest < rules.hairpinRadius && turn >= rules.hairpinTurn)
        return right ? Call::hairpinRight : Call::hairpinLeft;
    if (bend.tightest < rules.gradeRadii[0] && turn >= rules.squareTurn[0] && turn <= rules.squareTurn[1])
        return right ? Call::squareRight : Call::squareLeft;
    if (bend.tightest >= rules.flatRadius) return right ? Call::flatRight : Call::flatLeft;
    size_t grade = 0;
    while (grade + 1 < kGrades.size() && bend.tightest >= rules.gradeRadii[grade]) ++grade;
    return (linked ? kIntoGrades : kGrades)[grade][right];
}

constexpr float kPointDepth = 2;     ///< metres along the road of a note's trigger
constexpr float kPointHeight = 3;    ///< metres
constexpr float kPostHeight = 3.4f;  ///< metres: the lights post
constexpr float kPostSide = 0.22f;   ///< metres square
constexpr float kLamp = 0.3f;        ///< metres across a light
constexpr float kLampPitch = 0.38f;  ///< metres between lights, top to bottom
constexpr float kHoodDepth = 0.18f;  ///< metres the black board with the lights stands out from the post
constexpr float kStartBox = 4;  ///< metres of road before the line that start the countdown, clear of a car put there
const engine::Vec4 kPostGrey{0.3f, 0.31f, 0.33f, 1};
const engine::Vec4 kBoardBlack{0.05f, 0.05f, 0.06f, 1};

}  // namespace

std::vector<PaceNote> ReadPaceNotes(const std::vector<float>& headings, const PaceNoteRules& rules,
                                    std::vector<PaceNote> extra) {
    std::vector<PaceNote> notes;
    std::vector<Bend> bends = FindBends(headings, rules);
    for (size_t i = 0; i < bends.size(); ++i) {
        bool linked = i > 0 && bends[i].from - bends[i - 1].to <= rules.linkGap;
        notes.push_back({.at = std::max(0.0f, bends[i].from - rules.lead), .call = CallFor(bends[i], linked, rules)});
    }
    notes.insert(notes.end(), extra.begin(), extra.end());
    std::stable_sort(notes.begin(), notes.end(), [](const PaceNote& a, const PaceNote& b) { return a.at < b.at; });
    // Two notes never overlap: a later one waits until the co-driver has had room to read the last.
    for (size_t i = 1; i < notes.size(); ++i) notes[i].at = std::max(notes[i].at, notes[i - 1].at + rules.spacing);
    return notes;
}

void PaceNotes(const Road& stage, const std::vector<PaceNote>& extra) {
    PaceNoteRules rules;
    std::vector<float> headings;
    for (float d = 0; d <= stage.Centre().Length(); d += rules.step) headings.push_back(stage.HeadingAt(d));
    engine::Object& holder = engine::NewObject("pace notes");
    holder.Add<coDriverNotes>();
    float width = stage.Style().width + 2 * stage.Style().shoulder;
    for (const PaceNote& note : ReadPaceNotes(headings, rules, extra)) {
        if (note.at > stage.Centre().Length()) continue;
        engine::Object& point = engine::NewObject(
            std::string("pace note ") + std::string(coDriverPoint::CallName(static_cast<int>(note.call))), &holder);
        point.SetPosition(stage.PointAt(note.at, 0));
        point.SetEulerAngles({0, stage.HeadingAt(note.at), 0});
        point.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
            box.SetTrigger(true);
            box.SetSize({width, kPointHeight, kPointDepth});
            box.SetCentre({0, kPointHeight / 2, 0});
        });
        point.Add<coDriverPoint>([&](coDriverPoint& made) { made.act = note.call; });
    }
}

void RallyStartLights(engine::Vec3 at, float heading, float width, float boxCentreRight) {
    engine::Object& post = engine::NewObject("rally start lights");
    post.SetPosition(at);
    post.SetEulerAngles({0, heading, 0});
    float boardHeight = startLightsRally::kLights * kLampPitch + 0.1f;
    float boardCentre = kPostHeight - boardHeight / 2;
    // Drawn and solid as one batch in the post's frame: a grey post, the black board with the lights on it.
    PropBatch frame("rally start lights post", PropLook(0.35f), true);
    engine::Quat turn = engine::FromEuler({0, heading, 0});
    MeshBuilder(frame.Mesh())
        .Box({kPostSide, kPostHeight, kPostSide}, 0.02f,
             {.at = at + turn * engine::Vec3(0, kPostHeight / 2, 0), .euler = {0, heading, 0}});
    frame.Tint(0, kPostGrey);
    size_t board = frame.Mesh().positions.size();
    MeshBuilder(frame.Mesh())
        .Box({kLamp + 0.16f, boardHeight, kHoodDepth}, 0.03f,
             {.at = at + turn * engine::Vec3(0, boardCentre, -kPostSide / 2 - kHoodDepth / 2),
              .euler = {0, heading, 0}});
    frame.Tint(board, kBoardBlack);
    frame.Place();
    // Counted from the bottom up, so that the column fills as the start nears.
    std::array<engine::Vec3, startLightsRally::kLights> lamps;
    for (int i = 0; i < startLightsRally::kLights; ++i)
        lamps[static_cast<size_t>(i)] = {
            0, kPostHeight - boardHeight + 0.05f + kLampPitch * (static_cast<float>(i) + 0.5f),
            -kPostSide / 2 - kHoodDepth - 0.03f};
    StartLights(post, lamps, kLamp, {boxCentreRight, 1.5f, -kStartBox / 2}, {width, 3, kStartBox});
    // What the co-driver says shows as a card too, for a player who drives with the sound down.
    if (startLightsRally* countdown = post.Get<startLightsRally>()) {
        countdown->coDriverObjects = PaceNoteCards();
        countdown->curCanvas = &PaceNoteScreen();
    }
}

}  // namespace content::kit
