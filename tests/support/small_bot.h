#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/softbody/simple/soft_deformation.h"
#include "game/softbody/skin/fast_node.h"
#include "support/grid_mesh.h"

namespace testing_support {

/// The least a cheaply denting bot needs: a root with its dents and a "body" plate of 2 m x 2 m whose mesh follows
/// the nodes given (positions in the body's frame, which is the root's).
struct SmallBot {
    engine::Object* root = nullptr;
    SoftDeformation* dents = nullptr;
    fastNode* body = nullptr;
    std::vector<engine::Object*> nodes;

    engine::Vec3 NodeAt(size_t i) const { return nodes.at(i)->Position(); }
};

inline SmallBot MakeSmallBot(const std::vector<engine::Vec3>& nodeAt, engine::Vec3 position = engine::Vec3(0),
                             engine::Quat rotation = engine::Quat(1, 0, 0, 0)) {
    SmallBot bot;
    bot.root = &engine::NewObject("bot");
    bot.root->SetPose(position, rotation);
    engine::Object& body = engine::NewObject("body", bot.root);
    body.Add<engine::MeshRenderer>([](engine::MeshRenderer& renderer) {
        renderer.mesh = GridMesh(4, 4, [](int x, int z) { return engine::Vec3(x * 0.5f - 1, 0, z * 0.5f - 1); });
    });
    for (size_t i = 0; i < nodeAt.size(); ++i) {
        engine::Object& node = engine::NewObject("controlPoint" + std::to_string(i), &body);
        node.SetLocalPosition(nodeAt[i]);
        bot.nodes.push_back(&node);
    }
    bot.body = &body.Add<fastNode>([](fastNode& follower) { follower.mob = true; });
    bot.dents = &bot.root->Add<SoftDeformation>([&](SoftDeformation& dents) { dents._fastNode = {bot.body}; });
    return bot;
}

}  // namespace testing_support
