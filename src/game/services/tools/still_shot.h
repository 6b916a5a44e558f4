#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

/// Store-page pictures: the camera of its object draws once, off screen, at the size of a phone or tablet screen,
/// and the picture goes to "StillShot/<name>[<width>_<height>].png" in the player's data folder.
class stillShot : public engine::Component {
public:
    enum class screenRes {
        android,
        iphone4,
        iphone4_7,
        iphone5_5,
        iphone5_8,
        iphone6_1,
        iphone6_3,
        iphone6_9,
        iphone6_5,
        iphone6_7,
        ipad9_7,
        ipad10_5,
        ipad11,
        ipad12_9
    };

    std::string name;  ///< start of each file's name
    screenRes res = screenRes::android;
    bool customResolution = false;  ///< draw at `customRes` instead of the table's size
    bool downscale = false;         ///< `customRes` becomes the table's size times `m`
    float m = 1;
    engine::Vec2 customRes{0}, drawRes{0};

    /// The pixels of a screen of the table.
    static engine::Vec2 SizeOf(screenRes res);
    /// The size `save` draws at, as the switches choose it.
    engine::Vec2 DrawSize();
    /// Draws and writes one picture at the chosen size.
    void save();
    /// One picture at every size of the table.
    void makeAll();
    /// The file the picture of that size goes to.
    std::string PathFor(int width, int height) const;

private:
    engine::Routine TakeHiResShot(int width, int height);
};
