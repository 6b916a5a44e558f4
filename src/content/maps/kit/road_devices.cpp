/*
 * Builds road devices as small object trees: a spike strip, a speed gate, a breakable glass pane
 * and a start gantry with its lights. Base puts the root on the lane, and the rest is laid out in
 * its frame, with x across the lane, y up and z along it. Drawn boxes are gathered in Parts,
 * copied out by Finish and attached by Draw, while colliders are added separately and may cover
 * less than what is drawn. Both glass devices share GlassFrame and GlassZone and differ in what
 * they attach to react to the car.
 */
#include "content/maps/kit/road_devices.h"

#include <array>
#include <memory>
#include <vector>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/prop_batch.h"
#include "content/shapes/mesh_builder.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/effects/lens_flare.h"
#include "game/world/common/world_trigger_layer.h"
#include "game/world/labels/speed_marker.h"
#include "game/world/labels/start_lights_rally.h"
#include "game/world/labels/start_line.h"
#include "game/world/props/glass_effect.h"
#include "game/world/props/lifetimes.h"
#include "game/world/props/spike_strip.h"

namespace content::kit {

namespace {

constexpr float kStripDepth = 0.6f;      ///< metres along the lane
constexpr float kStripHeight = 0.05f;    ///< metres: low enough that a car rolls over it
constexpr float kSpikePitch = 0.15f;     ///< metres between spikes
constexpr float kGateHeight = 3.2f;      ///< metres of glass above the road
constexpr float kGateClearance = 0.15f;  ///< metres between the road and the glass
constexpr float kPost = 0.35f;           ///< metres square
constexpr float kGantryHeight = 5.5f;    ///< metres to the light bar
constexpr float kLamp = 0.42f;           ///< metres across one light
constexpr float kStartBox = 8;           ///< metres of lane behind the start line that start the countdown
const engine::Vec4 kSteelGrey{0.55f, 0.57f, 0.6f, 1};
const engine::Vec4 kSpikeSteel{0.82f, 0.84f, 0.86f, 1};
const engine::Vec4 kHazardYellow{0.95f, 0.72f, 0.1f, 1};
const engine::Vec4 kDarkGrey{0.14f, 0.14f, 0.16f, 1};
const engine::Vec4 kGlassTint{0.35f, 0.6f, 0.75f, 0.35f};
const engine::Vec4 kSafetyWhite{0.92f, 0.93f, 0.95f, 1};
const engine::Vec4 kStartLampFlare{1, 0.12f, 0.06f, 1};  ///< linear
constexpr int kShardColumns = 6, kShardRows = 4;         ///< pieces the burst pane falls apart into
constexpr float kShardThickness = 0.03f;                 ///< metres
constexpr float kShardMass = 0.5f;                       ///< kg a piece
/// The shards' layer: they fall on the road and on each other but pass through cars, so that glass never dents one.
constexpr int kShardLayer = 13;
constexpr int kGroundLayer = 0;
constexpr int kLayers = 32;          ///< as many as a layer mask has bits
constexpr float kShardsSeconds = 6;  ///< the shards lie on the road this long, then are swept away

// Only the yaw is set, so a device stands upright even where the lane slopes.
engine::Object& Base(const char* name, const LanePlace& place) {
    engine::Object& device = engine::NewObject(name);
    device.SetPosition(place.at);
    device.SetEulerAngles({0, place.heading, 0});
    return device;
}

void Draw(engine::Object& object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    mesh->MarkChanged();
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = std::move(mesh);
        renderer.materials = {std::move(material)};
    });
}

/// Boxes in the device's frame, tinted, into one mesh.
struct Parts {
    // Serves only to hold the mesh and tint it. The batch is never placed, so its name, material
    // and solid flag have no effect; the look is the one passed to Draw.
    PropBatch batch{"device", PropLook(0.5f), false};
    void Box(engine::Vec3 at, engine::Vec3 size, engine::Vec4 tint, float bevel = 0) {
        // Read before the box is added, so that the tint covers this box alone.
        size_t first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh()).Box(size, bevel, {.at = at});
        batch.Tint(first, tint);
    }
};

// Copies the mesh, so the result is independent of `parts`, and pads uvs and colours to one entry
// for each vertex.
std::shared_ptr<engine::Mesh> Finish(Parts& parts) {
    auto mesh = std::make_shared<engine::Mesh>(parts.batch.Mesh());
    mesh->uvs.resize(mesh->positions.size(), engine::Vec2(0));
    mesh->colors.resize(mesh->positions.size(), engine::Vec4(1));
    return mesh;
}

}  // namespace

engine::Object& SpikeStripDevice(const LanePlace& place) {
    engine::Object& strip = Base("spike strip", place);
    Parts parts;
    // The slab fills the lower 3 cm and the spikes reach from 2.5 to 5 cm: they sink 5 mm into it,
    // so no gap shows, and their tips end level with the top of the collider.
    parts.Box({0, kStripHeight * 0.3f, 0}, {place.width, kStripHeight * 0.6f, kStripDepth}, kDarkGrey);
    // Starts one pitch in from the lane's edge. A 6 m lane gets about 39 columns of three spikes,
    // all in the strip's single mesh.
    for (float x = -place.width / 2 + kSpikePitch; x < place.width / 2; x += kSpikePitch)
        for (float z : {-0.18f, 0.0f, 0.18f})
            parts.Box({x, kStripHeight * 0.75f, z}, {0.03f, kStripHeight * 0.5f, 0.03f}, kSpikeSteel);
    // The yellow end caps begin at the lane's edge and reach 0.3 m outwards. They are drawn only:
    // the collider below is just as wide as the lane.
    for (float side : {-1.0f, 1.0f})
        parts.Box({side * (place.width / 2 + 0.15f), 0.05f, 0}, {0.3f, 0.1f, kStripDepth + 0.1f}, kHazardYellow, 0.02f);
    Draw(strip, Finish(parts), PropLook(0.6f));
    strip.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize({place.width, kStripHeight, kStripDepth});
        box.SetCentre({0, kStripHeight / 2, 0});
    });
    // Takes the same width and depth as the collider; change them together, or the spikes will act
    // over another area than the one the car rolls on.
    strip.Add<spikeStrip>([&](spikeStrip& spikes) {
        spikes.width = place.width;
        spikes.depth = kStripDepth;
    });
    return strip;
}

namespace {

/// Two posts and a beam over the lane, solid at the posts, with a sheet of glass between them.
engine::MeshRenderer& GlassFrame(engine::Object& gate, const LanePlace& place, engine::Vec4 stripe) {
    // The frame and the pane become separate children, so the glass can be handled without
    // touching the posts. The pane's renderer is returned because callers need both it and,
    // through Owner, its object.
    Parts frame;
    // Post centres stand half a post outside the lane, which leaves its full width open: for 8 m
    // they are at 4.175 m either side, with inner faces at 4 m.
    float half = place.width / 2 + kPost / 2;
    for (float side : {-1.0f, 1.0f}) {
        frame.Box({side * half, (kGateHeight + 0.6f) / 2, 0}, {kPost, kGateHeight + 0.6f, kPost}, kSteelGrey, 0.03f);
        // The coloured band is 4 cm wider than the post, so it stands 2 cm proud of each face
        // instead of flickering against it.
        frame.Box({side * half, 0.9f, 0}, {kPost + 0.04f, 0.4f, kPost + 0.04f}, stripe);
    }
    // Spans 3.5 to 3.9 m, above the glass, which ends at 3.2 m.
    frame.Box({0, kGateHeight + 0.5f, 0}, {place.width + 2 * kPost, 0.4f, kPost}, kSteelGrey, 0.03f);
    engine::Object& posts = engine::NewObject("gate frame", &gate);
    Draw(posts, Finish(frame), PropLook(0.4f));
    // Only the posts are solid. Neither the beam nor the pane gets a collider, so a car drives
    // through the glass without being stopped by it.
    for (float side : {-1.0f, 1.0f})
        engine::NewObject("gate post", &gate).Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
            box.SetSize({kPost, kGateHeight + 0.6f, kPost});
            box.SetCentre({side * half, (kGateHeight + 0.6f) / 2, 0});
        });

    engine::Object& pane = engine::NewObject("gate glass", &gate);
    // A new material for each gate, so changing one gate's glass leaves the others alone.
    auto glass = std::make_shared<engine::Material>("glass");
    glass->name = "gate glass";
    glass->blend = engine::Material::Blend::Premultiplied;
    // Without depth writes the sheet cannot hide things behind it that are drawn later.
    glass->depthWrite = false;
    glass->cull = engine::Material::Cull::None;
    glass->SetColor("_Color", kGlassTint);
    auto sheet = std::make_shared<engine::Mesh>();
    // From 0.15 m, the clearance, up to 3.2 m.
    MeshBuilder(*sheet).Box({place.width, kGateHeight - kGateClearance, 0.03f}, 0,
                            {.at = {0, (kGateHeight + kGateClearance) / 2, 0}});
    engine::MeshRenderer* view = nullptr;
    pane.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = sheet;
        renderer.materials = {glass};
        renderer.castShadows = false;
        // The return below relies on Add having run this lambda before it comes back; otherwise
        // `view` would still be null.
        view = &renderer;
    });
    return *view;
}

/// The zone across the glass that hears the car come through.
void GlassZone(engine::Object& gate, const LanePlace& place) {
    // A trigger, so it reports the car without blocking it. It reaches 0.3 m to either side of the
    // glass, much deeper than the 3 cm sheet, and down to the road.
    gate.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetTrigger(true);
        box.SetSize({place.width, kGateHeight, 0.6f});
        box.SetCentre({0, kGateHeight / 2, 0});
    });
}

}  // namespace

// The root carries the trigger zone, whatever `rules` adds and the speedMarker, while frame, pane
// and shard emitter are children. `kmh` is passed on to the marker as it is.
engine::Object& SpeedGateDevice(const LanePlace& place, int kmh,
                                const std::function<void(engine::Object& gate)>& rules) {
    engine::Object& gate = Base("speed gate", place);
    gate.tag = "speedMarker";
    engine::MeshRenderer* view = &GlassFrame(gate, place, kHazardYellow);
    engine::Object& pane = view->Owner();

    engine::Object& shards = engine::NewObject("gate shards", &gate);
    // Half the gate's height, so the burst comes from the middle of the opening.
    shards.SetLocalPosition({0, kGateHeight / 2, 0});
    engine::ParticleEmitter& burst = shards.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& p) {
        // Starts silent, with no steady rate either: the emitter is only handed to the marker
        // below as a glass effect.
        p.emitting = false;
        p.rate = 0;
        p.speed = 7;
        p.spread = 70;
        p.lifetime = 1.6f;
        p.startSize = 0.12f;
        p.endSize = 0.05f;
        p.startColour = {0.8f, 0.92f, 1, 0.9f};
        // Same colour as the start but with no alpha, so the particles fade out as they shrink.
        p.endColour = {0.8f, 0.92f, 1, 0};
    });

    GlassZone(gate, place);
    // Optional. It runs when the zone is already on the gate but before speedMarker is added, so
    // the marker joins a gate that has its rules.
    if (rules) rules(gate);
    gate.Add<speedMarker>([&](speedMarker& marker) {
        marker.speed = kmh;
        // The marker receives the glass twice, as the renderer here and as the whole object in
        // `visual`.
        marker._view = view;
        marker._glassEffects.emplace_back(&burst);
        marker.visual = pane;
    });
    return gate;
}

// Prepares the broken state in advance: 24 loose shards wait, switched off, where the whole pane
// stands. The collision rules set here apply to layer 13 as a whole, not to this device, so other
// things put on that layer would pass through cars too. Each pane sets the same values again,
// which changes nothing.
engine::Object& GlassPaneDevice(const LanePlace& place) {
    engine::Object& gate = Base("glass pane", place);
    engine::MeshRenderer& view = GlassFrame(gate, place, kSafetyWhite);
    // The shards: the pane cut into pieces that stand where it stood, loose bodies once shown.
    for (int layer = 0; layer < kLayers; ++layer)
        engine::Physics::SetLayersCollide(kShardLayer, layer, layer == kGroundLayer || layer == kShardLayer);
    engine::Object& shards = engine::NewObject("glass pane shards", &gate);
    // Switched off before any shard is added, so that none falls while the pane is still whole.
    shards.SetActive(false);
    shards.Add<deactiveTime>([](deactiveTime& timer) {
        timer.time = kShardsSeconds;
        timer.max = kShardsSeconds;
    });
    // For a 6 m lane a piece is 1 m wide and about 0.76 m high.
    engine::Vec3 piece{place.width / kShardColumns, (kGateHeight - kGateClearance) / kShardRows, kShardThickness};
    auto shardMesh = std::make_shared<engine::Mesh>();
    // Drawn 3% smaller than the piece, so thin cracks show between neighbours, while the colliders
    // keep the full size. One mesh serves all the shards.
    MeshBuilder(*shardMesh).Box(piece * 0.97f, 0);
    for (int column = 0; column < kShardColumns; ++column)
        for (int row = 0; row < kShardRows; ++row) {
            engine::Object& shard = engine::NewObject("glass shard", &shards);
            shard.SetLayer(kShardLayer);
            // Adding half a piece gives its centre. On a 6 m lane the columns run from -2.5 to 2.5
            // m, and the rows start above the clearance, so together the shards fill exactly the
            // sheet's outline.
            shard.SetLocalPosition({(static_cast<float>(column) + 0.5f) * piece.x - place.width / 2,
                                    kGateClearance + (static_cast<float>(row) + 0.5f) * piece.y, 0});
            shard.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
                renderer.mesh = shardMesh;
                // The pane's own material, so the shards match the glass they replace.
                renderer.materials = view.materials;
                renderer.castShadows = false;
            });
            shard.Add<engine::BoxCollider>([&](engine::BoxCollider& box) { box.SetSize(piece); });
            shard.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetMass(kShardMass); });
        }
    engine::Object& zone = engine::NewObject("glass pane zone", &gate);
    worldTriggers::Use(zone);
    GlassZone(zone, place);
    zone.Add<GlassEffect>([&](GlassEffect& effect) {
        // The effect gets both sides of the swap: the parent of all the shards and the intact
        // pane.
        effect.glassEffect = shards;
        effect.pane = view.Owner();
    });
    return gate;
}

// Lamp places and box are in the holder's frame, so the caller decides the layout. The countdown
// goes on the holder, and the trigger on a child, which is what is returned. Lamps keep the order
// of `places` in the countdown's list.
engine::Object& StartLights(engine::Object& holder, const std::array<engine::Vec3, startLightsRally::kLights>& places,
                            float lamp, engine::Vec3 boxCentre, engine::Vec3 boxSize) {
    auto glow = std::make_shared<engine::Material>("unlit");
    glow->SetColor("_Color", {1, 0.08f, 0.04f, 1});
    auto disc = std::make_shared<engine::Mesh>();
    // `lamp` is a diameter, hence the half. The disc and its glowing material are shared by all
    // the lamps.
    MeshBuilder(*disc).Cylinder(lamp / 2, 0.08f, 16, {.euler = {90, 0, 0}}).Done();
    std::vector<engine::Ref<engine::Object>> lights;
    for (engine::Vec3 at : places) {
        engine::Object& light = engine::NewObject("start light", &holder);
        light.SetLocalPosition(at);
        light.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
            renderer.mesh = disc;
            renderer.materials = {glow};
            renderer.castShadows = false;
        });
        // Seen from the grid, a lit lamp flares in the lens, the more the nearer.
        light.Add<LensFlare>([](LensFlare& flare) {
            flare.colour = kStartLampFlare;
            // Six lamps stand together, so each gives a sixth of a bright flare.
            flare.elements = {{.along = 0, .size = 0.035f, .tint = {0.35f, 0.35f, 0.35f, 1}},
                              {.along = 0, .size = 0.1f, .tint = {0.06f, 0.06f, 0.06f, 1}},
                              {.along = 0.45f, .size = 0.015f, .tint = {0.06f, 0.07f, 0.08f, 1}},
                              {.along = 0.8f, .size = 0.01f, .tint = {0.08f, 0.08f, 0.1f, 1}},
                              {.along = 1.35f, .size = 0.03f, .tint = {0.03f, 0.04f, 0.06f, 1}},
                              {.along = 1.8f, .size = 0.05f, .tint = {0.02f, 0.03f, 0.05f, 1}}};
        });
        light.Add<LensFlareReduceBrightByDistance>();
        // Every lamp starts dark; the countdown gets references to them so that it can reach them
        // later.
        light.SetActive(false);
        lights.emplace_back(&light);
    }
    // Has to exist before the start line below, which keeps a reference to it.
    startLightsRally& countdown = holder.Add<startLightsRally>([&](startLightsRally& start) { start.lights = lights; });
    engine::Object& grid = engine::NewObject("start line", &holder);
    // The child has no offset of its own, so the centre given in the holder's frame holds here
    // unchanged.
    grid.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetTrigger(true);
        box.SetSize(boxSize);
        box.SetCentre(boxCentre);
    });
    grid.Add<startLine>([&](startLine& line) { line.lights = countdown; });
    return grid;
}

// The posts are solid and the bar is only drawn. The trigger box lies on the near side of the bar,
// from 8 m before it up to it and 3 m high, so cars have to arrive from -z.
engine::Object& StartGantryDevice(const LanePlace& place) {
    engine::Object& gantry = Base("start gantry", place);
    Parts frame;
    float half = place.width / 2 + kPost / 2;
    for (float side : {-1.0f, 1.0f})
        frame.Box({side * half, kGantryHeight / 2, 0}, {kPost, kGantryHeight, kPost}, kSteelGrey, 0.03f);
    frame.Box({0, kGantryHeight, 0}, {place.width + 2 * kPost, 0.5f, 0.4f}, kDarkGrey, 0.03f);
    Draw(gantry, Finish(frame), PropLook(0.4f));
    // Both post colliders sit on the root itself, apart from the trigger, which StartLights puts
    // on its own child.
    for (float side : {-1.0f, 1.0f})
        gantry.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
            box.SetSize({kPost, kGantryHeight, kPost});
            box.SetCentre({side * half, kGantryHeight / 2, 0});
        });
    std::array<engine::Vec3, startLightsRally::kLights> lamps;
    // Centres the row on the lane: six lamps 0.54 m apart stand from -1.35 to 1.35 m. The bar's
    // front face is at z = -0.2, so at -0.22 the discs stick out of it towards the arriving cars.
    for (int i = 0; i < startLightsRally::kLights; ++i)
        lamps[static_cast<size_t>(i)] = {
            (static_cast<float>(i) - (startLightsRally::kLights - 1) / 2.0f) * (kLamp + 0.12f), kGantryHeight, -0.22f};
    // The grid box behind the gantry: a car arriving on it starts the countdown.
    engine::Object& grid = StartLights(gantry, lamps, kLamp, {0, 1.5f, -kStartBox / 2}, {place.width, 3, kStartBox});
    Parts paint;
    // The line's underside is 1 mm above the device's origin and its top 11 mm, which keeps it
    // from flickering against the road. It is drawn on the trigger's object, which shares the
    // gantry's frame.
    paint.Box({0, 0.006f, -0.3f}, {place.width, 0.01f, 0.4f}, {0.92f, 0.92f, 0.88f, 1});
    Draw(grid, Finish(paint), PropLook(0.3f));
    return gantry;
}

}  // namespace content::kit
