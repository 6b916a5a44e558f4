// The showroom's pictures: a car's picture is read from the cache when one is there, and a car is photographed
// from a copy of its template's meshes in which nothing runs.

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/storage/files.h"
#include "framework/framework_test.h"
#include "game/garage/pictures/car_picture_studio.h"
#include "game/shell/catalogue/car_catalogue.h"

namespace {

/// Counts the creation steps a template's component would run.
class Starter : public engine::Component {
public:
    // Static, so the count outlives a single test and has to be set to 0 before it is used.
    static inline int created = 0;

private:
    // Runs if the component is really created, so a count of 0 means that the template's Starter
    // was left out or held back.
    void OnCreate() override { ++created; }
};

class PictureStudioTest : public testing_support::FrameworkTest {
protected:
    // The number is used for the catalogue entry, the template's name and the cache file, and
    // these must agree for the studio to find the car.
    static constexpr int kCar = 911;
    void SetUp() override {
        FrameworkTest::SetUp();
        // Cached pictures are written to disk, and a folder of the test's own keeps them away from
        // other data.
        UseOwnDataFolder();
        CarCatalogue::Register(kCar, [] { return CarData{.name = "pictured"}; });
        engine::Resources::RegisterTemplate("gameplay/car" + std::to_string(kCar), [](engine::Object& root) {
            root.Add<Starter>();
            auto mesh = std::make_shared<engine::Mesh>();
            mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
            mesh->subMeshes = {{0, 1, 2}};
            mesh->MarkChanged();
            engine::NewObject("body", &root).Add<engine::MeshRenderer>().mesh = mesh;
            // This and the next two parts carry the same mesh as the body, and each has a
            // different reason to stay out of the picture. The airbag is switched on and in place,
            // so nothing but its name sets it apart; the shards are switched off; the spare wheel
            // is parked 5000 below the car.
            engine::Object& bag = engine::NewObject("Airbag1", &root);
            bag.Add<engine::MeshRenderer>().mesh = mesh;
            engine::Object& shards = engine::NewObject("glass particles", &root);
            shards.Add<engine::MeshRenderer>().mesh = mesh;
            shards.SetActive(false);
            engine::Object& parked = engine::NewObject("Wheel FL free", &root);
            parked.SetLocalPosition({0, -5000, 0});
            parked.Add<engine::MeshRenderer>().mesh = mesh;
        });
    }
};

TEST_F(PictureStudioTest, ADisplayCarKeepsWhatAParkedCarShowsAndRunsNothing) {
    Starter::created = 0;
    engine::Object& stage = engine::NewObject("stage");
    engine::Object* display = CarPictureStudio::BuildDisplayCar(kCar, stage);
    ASSERT_NE(display, nullptr);
    std::vector<engine::MeshRenderer*> drawn = display->GetAllInChildren<engine::MeshRenderer>();
    ASSERT_EQ(drawn.size(), 1u) << "folded airbags, switched-off shards and parked spare wheels stay out";
    EXPECT_EQ(drawn[0]->Owner().name, "body");
    EXPECT_EQ(drawn[0]->Owner().Layer(), CarPictureStudio::kPictureLayer);
    EXPECT_EQ(Starter::created, 0);
    // Car 912 has no template, and the answer is null rather than an empty car, so a caller must
    // check the result.
    EXPECT_EQ(CarPictureStudio::BuildDisplayCar(kCar + 1, stage), nullptr) << "no template, no car";
}

TEST_F(PictureStudioTest, ACachedPictureIsShownWithoutTakingItAgain) {
    engine::Texture cached(8, 4);
    cached.Fill(0x3366ccffu);
    ASSERT_TRUE(engine::Files::WriteAtomic(CarPictureStudio::CacheFile(kCar), engine::EncodePng(cached)));
    CarPictureStudio& studio = engine::NewObject("car pictures").Add<CarPictureStudio>();
    std::shared_ptr<engine::Texture> picture = studio.Picture(kCar);
    EXPECT_FALSE(studio.IsReady(kCar)) << "a stand-in first";
    EXPECT_EQ(picture->Width(), CarPictureStudio::kWidth);
    Frames(1, 0.02);
    EXPECT_TRUE(studio.IsReady(kCar));
    // The studio fills the texture it has already handed out instead of making a new one, so
    // whoever holds the pointer sees the picture without asking again.
    EXPECT_EQ(studio.Picture(kCar), picture) << "the texture the tiles hold is filled in";
    EXPECT_EQ(picture->Width(), 8);
    EXPECT_EQ(picture->GetPixel(3, 2), 0x3366ccffu);
    EXPECT_EQ(studio.Waiting(), 0);
}

TEST_F(PictureStudioTest, WithoutARendererAMissingPictureStaysAStandInAndWaits) {
    CarPictureStudio& studio = engine::NewObject("car pictures").Add<CarPictureStudio>();
    studio.Picture(kCar);
    // Three frames, so the studio has several chances to act; the request stays in the queue
    // instead of being dropped.
    Frames(3, 0.02);
    EXPECT_FALSE(studio.IsReady(kCar));
    EXPECT_EQ(studio.Waiting(), 1);
}

}  // namespace

TEST_F(PictureStudioTest, AHurriedPictureComesBeforeThoseAskedForEarlier) {
    // More cached pictures than one frame reads: the hurried one, asked for last, is among the first frame's.
    constexpr int kAsked = CarPictureStudio::kCachedPerFrame + 1;
    // Left unpainted, since this test asks only which pictures are ready and not what they show.
    engine::Texture cached(8, 4);
    for (int car = kCar; car < kCar + kAsked; ++car)
        ASSERT_TRUE(engine::Files::WriteAtomic(CarPictureStudio::CacheFile(car), engine::EncodePng(cached)));
    CarPictureStudio& studio = engine::NewObject("car pictures").Add<CarPictureStudio>();
    for (int car = kCar; car < kCar + kAsked; ++car) studio.Picture(car);
    // Were kCachedPerFrame 4, cars 911 to 915 would be asked for. Hurrying 915 puts it in front,
    // the first frame reads 915, 911, 912 and 913, and 914 is left waiting.
    const int last = kCar + kAsked - 1;
    studio.Hurry(last);
    studio.Hurry(kCar + kAsked + 7);  // never asked for: nothing to hurry
    Frames(1, 0.02);
    EXPECT_TRUE(studio.IsReady(last));
    EXPECT_FALSE(studio.IsReady(last - 1)) << "the one pushed back waits for the next frame";
    // Still one: hurrying a car that was not asked for adds nothing to the queue.
    EXPECT_EQ(studio.Waiting(), 1);
}
