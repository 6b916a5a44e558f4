/*
 * Moves a listening camera through two overlapping zones and checks which reverb settings the
 * audio takes up. The listener and the zones pass the position on through their frame updates, so
 * two frames run after each move before the result is read. Destroying the zones one by one then
 * shows the fallback from garage to tunnel to open air.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/reverb_zone.h"
#include "engine/audio/sound_probe.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

using namespace engine;
using namespace sound_probe;

namespace {

class ReverbZoneTest : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        Scenes::Register("Road", [](Scene&) {});
        Scenes::Start("Road");
    }
};

TEST_F(ReverbZoneTest, ListenerTakesTheRoomItIsIn) {
    Object& camera = NewObject("camera");
    camera.Add<AudioListener>();
    Object& tunnel = NewObject("tunnel");
    tunnel.SetPosition({0, 0, 100});
    // Turned, the box covers x from -30 to 30 and z from 96 to 104. So {-25, 1, 100} and {0, 1,
    // 103} lie inside, and {0, 1, 106} is past the wall.
    tunnel.SetEulerAngles({0, 90, 0});  // runs along x
    tunnel.Add<ReverbZone>([](ReverbZone& zone) { zone.size = {8, 6, 60}; });
    Object& garage = NewObject("garage");
    garage.SetPosition({20, 0, 100});
    garage.Add<ReverbZone>([](ReverbZone& zone) {
        zone.settings = ReverbSettings::Garage();
        zone.size = {10, 10, 10};
        // The garage lies wholly within the tunnel's length, so at {20, 1, 100} the listener is in
        // both zones and the higher priority decides.
        zone.priority = 1;
    });
    struct Case {
        Vec3 at;
        ReverbSettings expected;
    };
    for (Case c : {Case{{0, 0, 0}, ReverbSettings::OpenAir()}, Case{{-25, 1, 100}, ReverbSettings::Tunnel()},
                   Case{{0, 1, 103}, ReverbSettings::Tunnel()}, Case{{20, 1, 100}, ReverbSettings::Garage()},
                   Case{{0, 1, 106}, ReverbSettings::OpenAir()}}) {
        camera.SetPosition(c.at);
        Loop::Frame(1.0 / 60);  // the listener moves
        Loop::Frame(1.0 / 60);  // the zones see it
        EXPECT_TRUE(Audio::Reverb() == c.expected) << "at " << c.at.x << "," << c.at.y << "," << c.at.z;
    }
    camera.SetPosition({20, 1, 100});
    Loop::Frame(1.0 / 60);
    Loop::Frame(1.0 / 60);
    Destroy(garage);
    Loop::Frame(1.0 / 60);
    Loop::Frame(1.0 / 60);
    EXPECT_TRUE(Audio::Reverb() == ReverbSettings::Tunnel()) << "the garage gone, the tunnel around it is heard";
    Destroy(tunnel);
    Loop::Frame(1.0 / 60);
    EXPECT_TRUE(Audio::Reverb() == ReverbSettings::OpenAir()) << "no zone left: the open air";
}

}  // namespace
