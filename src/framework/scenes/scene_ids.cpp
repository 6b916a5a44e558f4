#include "framework/scenes/scene_ids.h"

#include <strings.h>

namespace framework {

namespace {
struct Named {
    Scenes scene;
    std::string_view name;
};
// The maps are registered under the names the game gives them; the other members under their own names.
constexpr Named kSceneNames[] = {
    {Scenes::MainMenu, "MainMenu"},     {Scenes::RateMeScene, "RateMeScene"},
    {Scenes::NewAdsDemo, "NewAdsDemo"}, {Scenes::Utah, "one utah"},
    {Scenes::Gridmap, "one gridmap"},   {Scenes::Michigan, "one michigan"},
    {Scenes::NewYork, "one city"},      {Scenes::Wipeout, "one deformers scenario"},
    {Scenes::Rockfall, "one stones"},   {Scenes::Arena, "Arena"},
};
}  // namespace

std::string_view SceneName(Scenes scene) {
    for (const Named& named : kSceneNames)
        if (named.scene == scene) return named.name;
    return {};
}

Scenes SceneOfName(std::string_view name) {
    for (const Named& named : kSceneNames)
        if (named.name.size() == name.size() && strncasecmp(named.name.data(), name.data(), name.size()) == 0)
            return named.scene;
    return Scenes::None;
}

}  // namespace framework
