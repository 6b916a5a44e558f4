// A pace note's card fades in, holds while the call is fresh, fades out and goes, on real time.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/hud/views/pace_note_card.h"
#include "support/engine_test.h"

namespace {
class PaceNoteCardTest : public testing_support::EngineTest {};
}  // namespace

TEST_F(PaceNoteCardTest, ACardFadesInHoldsFadesOutAndIsGoneEvenWithTimeStopped) {
    paceNoteCard card;
    card.showSeconds = 2;
    card.fadeSeconds = 0.5f;
    struct Case {
        float elapsed, alpha;
    } cases[] = {{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {1.5f, 1}, {2.5f, 1}, {2.75f, 0.5f}, {3, 0}, {4, 0}};
    for (const Case& c : cases) EXPECT_NEAR(card.AlphaAt(c.elapsed), c.alpha, 1e-5f) << c.elapsed;

    engine::Object& shown = engine::NewObject("card");
    shown.Add<paceNoteCard>([](paceNoteCard& made) {
        made.showSeconds = 1;
        made.fadeSeconds = 0.25f;
    });
    engine::Ref<engine::Object> alive = &shown;
    engine::Time::SetScale(0);  // a pause does not keep it up
    Frames(60, 1.0 / 60);
    EXPECT_TRUE(alive);
    Frames(40, 1.0 / 60);
    EXPECT_FALSE(alive);
    engine::Time::SetScale(1);
}

TEST_F(PaceNoteCardTest, ANewerCardSendsTheOlderOneOffAtOnce) {
    auto card = [](const char* name) -> engine::Ref<engine::Object> {
        engine::Object& shown = engine::NewObject(name);
        shown.Add<paceNoteCard>([](paceNoteCard& made) {
            made.showSeconds = 2;
            made.fadeSeconds = 0.25f;
        });
        return &shown;
    };
    engine::Ref<engine::Object> first = card("first");
    Frames(30, 1.0 / 60);  // shown at full strength
    engine::Ref<engine::Object> second = card("second");
    Frames(18, 1.0 / 60);  // 0.3 s: the first has faded out in its 0.25 s, the second is up
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}
