// Where the HUD's notices about the car stand against the co-driver's pace-note cards.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/content.h"
#include "content/screens/hud/pace_note_cards.h"
#include "content/screens/kit/kit.h"
#include "content/screens/showroom/car_messages.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/rect_transform.h"
#include "framework/framework_test.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/localization_manager.h"
#include "game/damage/airbags/airbags.h"
#include "game/level/car_state/body_mesh.h"

namespace {

// Puts the airbags notice and one pace-note card on screen under the parents they are given here,
// then compares the screen rectangles they take up. The fixture registers the content and waits
// for a text language before either is built. Two frames then pass between building and measuring,
// and the boxes are checked for size before they are compared.
constexpr double kFrame = 1.0 / 60;

class HudNoticesTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        content::RegisterAll();
        namespace LocalizationManager = framework::LocalizationManager;
        LocalizationManager::Initialize(std::make_shared<framework::LocalizationResources>(),
                                        framework::Language::None);
        // Loading goes on while real frames run, so None here means no texts yet; going on earlier
        // could measure a notice without its words.
        ASSERT_TRUE(
            RealFramesUntil([] { return LocalizationManager::loaded_text_lang() != framework::Language::None; }));
    }
};

// The comparisons are strict, so boxes that only share an edge do not overlap: heights 0..10 and
// 10..20 fail on 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

TEST_F(HudNoticesTest, TheAirbagsNoticeStandsClearOfAPaceNoteCard) {
    engine::Object& hud = content::kit::Screen("HUD");
    content::BuildCarMessages(hud);
    engine::Object* notice = engine::Instantiate(airbags::kMessage, bodyMesh::messageParent.Get());
    ASSERT_NE(notice, nullptr);
    engine::Object& cards = content::PaceNoteScreen();
    const std::vector<const engine::Template*> templates = content::PaceNoteCards();
    ASSERT_FALSE(templates.empty());
    engine::Object& card = engine::Instantiate(*templates.front(), &cards);
    Frames(2, kFrame);
    engine::Rect noticeArea = notice->Get<engine::RectTransform>()->ScreenArea();
    engine::Rect cardArea = card.Get<engine::RectTransform>()->ScreenArea();
    // A collapsed box could pass for a clear one, as 0..0 beside 0..10 counts as no overlap, so
    // both must have some extent first.
    ASSERT_GT(noticeArea.max.x - noticeArea.min.x, 0);
    ASSERT_GT(cardArea.max.y - cardArea.min.y, 0);
    EXPECT_FALSE(Overlap(noticeArea, cardArea)) << "notice " << noticeArea.min.y << ".." << noticeArea.max.y
                                                << ", card " << cardArea.min.y << ".." << cardArea.max.y;
}
