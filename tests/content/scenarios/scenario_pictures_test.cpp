// Every scenario the menu offers carries pictures the game makes: its icon, for the cards and a map's markers, and
// the pictures of a level to play and of a locked one, as texture resources, also before any map has been driven.

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "content/scenarios/scenario_catalogue.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "framework/framework_test.h"
#include "game/scenarios/launch/scenario_data.h"

namespace {

class ScenarioPicturesTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        content::RegisterAll();
    }
};

/// Whether the picture at `path` is a texture with a pixel that is not wholly see-through.
bool Drawn(const std::string& path) {
    std::shared_ptr<engine::Texture> picture = engine::Resources::Load<engine::Texture>(path);
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) return false;
    const uint8_t* pixels = picture->Pixels();
    for (size_t i = 3; i < static_cast<size_t>(picture->Width() * picture->Height()) * 4; i += 4)
        if (pixels[i] > 0) return true;
    return false;
}

}  // namespace

TEST_F(ScenarioPicturesTest, EveryScenarioOfTheMenuHasItsIconAndLevelPicturesAsTextures) {
    ASSERT_FALSE(content::scenarios::Cards().empty());
    for (const content::scenarios::Card& card : content::scenarios::Cards())
        for (const auto& data : {card.data, card.variantG}) {
            SCOPED_TRACE(data->ScenarioName);
            EXPECT_TRUE(Drawn(data->ScenarioIcon)) << data->ScenarioIcon;
            EXPECT_TRUE(Drawn(data->LevelSprite)) << data->LevelSprite;
            EXPECT_TRUE(Drawn(data->InactiveLevelSprite)) << data->InactiveLevelSprite;
        }
}
