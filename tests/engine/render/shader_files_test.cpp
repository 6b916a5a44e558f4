#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/render/compute.h"
#include "engine/render/gpu_resources.h"
#include "engine/scene/resources.h"
#include "render_test_scene.h"

namespace {

class ShaderFiles : public testing_support::RenderTest {};

/// Every shader in data/shaders builds on OpenGL ES 3.1, and its numeric properties all have defaults.
TEST_F(ShaderFiles, EveryShaderBuildsAndDeclaresItsDefaults) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::DataFolder() + "/shaders"))
        if (entry.path().extension() == ".frag") names.insert(entry.path().stem().string());
    const std::set<std::string> expected = {"car_paint", "foliage",          "glass",   "lines", "particles", "shadow",
                                            "sky",       "standard",         "terrain", "ui",    "unlit",     "water",
                                            "xray",      "ui_running_border"};
    for (const std::string& name : expected) EXPECT_TRUE(names.count(name)) << name << " is missing";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::gpu::Program& program = engine::gpu::LoadProgram(name);
        EXPECT_FALSE(program.fallback);
        EXPECT_NE(program.id, 0u);
    }
    engine::gpu::Program& paint = engine::gpu::LoadProgram("car_paint");
    std::set<std::string> defaulted;
    for (const auto& [property, values] : paint.defaults) defaulted.insert(property);
    for (const char* property : {"_Color", "_Metal", "_Glossiness", "_Dirt", "_Wet", "_RefVisibility", "_BurnAmount"})
        EXPECT_TRUE(defaulted.count(property)) << property;
}

/// Every compute kernel in data/shaders builds on OpenGL ES 3.1, and a missing one says so.
TEST_F(ShaderFiles, EveryComputeKernelBuilds) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::DataFolder() + "/shaders"))
        if (entry.path().extension() == ".comp") names.insert(entry.path().stem().string());
    EXPECT_TRUE(names.count("node_push"));
    for (const std::string& name : names) {
        engine::ComputeKernel kernel;
        std::string error;
        EXPECT_TRUE(kernel.Load(name, &error)) << name << ": " << error;
    }
    engine::ComputeKernel missing;
    std::string error;
    EXPECT_FALSE(missing.Load("no_such_kernel", &error));
    EXPECT_NE(error.find("no_such_kernel"), std::string::npos) << error;
}

/// A property's comment may start with a number ("1 the pane is there"): the default is the declared value alone,
/// or a material that leaves the property unset draws with whatever another material set last.
TEST_F(ShaderFiles, DefaultsTakeTheDeclaredNumbersAloneWhateverTheCommentSays) {
    struct Case {
        const char* shader;
        const char* property;
        std::vector<float> value;
    };
    const Case cases[] = {
        {"glass", "_Transprnt", {1}}, {"glass", "_CrackVal", {0}},    {"glass", "_CrackCentre", {0.5f, 0.5f, 0, 0}},
        {"car_paint", "_Wet", {0}},   {"standard", "_Metallic", {0}}, {"water", "_Below", {0}}};
    for (const Case& c : cases) {
        const engine::gpu::Program& program = engine::gpu::LoadProgram(c.shader);
        auto found = std::find_if(program.defaults.begin(), program.defaults.end(),
                                  [&](const auto& entry) { return entry.first == c.property; });
        ASSERT_NE(found, program.defaults.end()) << c.shader << " " << c.property;
        EXPECT_EQ(found->second, c.value) << c.shader << " " << c.property;
    }
}

}  // namespace
