/*
 * Reads a render target back into a picture of fixed size and can store it as a numbered PNG.
 * Saving and slot images share the same read-back, so a target that gives no pixels yields no
 * picture in either.
 */
#include "game/garage/authoring/screen_alpha.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/storage/files.h"

namespace fs = std::filesystem;

std::string screenAlpha::SaveFolder() {
    // Normalising folds the ".." away: "/a/data" gives "/a/SaveImages".
    return (fs::path(engine::Files::DataFolder()) / ".." / "SaveImages").lexically_normal().string();
}

std::string screenAlpha::PicturePath(int car) {
    return (fs::path(SaveFolder()) / ("car" + std::to_string(car) + ".png")).string();
}

std::shared_ptr<engine::Texture> screenAlpha::toTexture2D(const engine::RenderTarget& rTex) const {
    engine::Texture drawn(1, 1);
    if (!rTex.ReadBack(drawn)) return nullptr;
    // Rows are bottom-up in both: the picture is the target's bottom left x by y pixels.
    auto picture = std::make_shared<engine::Texture>(std::max(1, x), std::max(1, y));
    // Copies only where both overlap: a 320 by 200 target fills just that corner of a 480 by 270
    // picture.
    for (int row = 0; row < picture->Height() && row < drawn.Height(); ++row)
        for (int column = 0; column < picture->Width() && column < drawn.Width(); ++column)
            picture->SetPixel(column, row, drawn.GetPixel(column, row));
    picture->Apply();
    return picture;
}

bool screenAlpha::clickSave() {
    std::shared_ptr<engine::Texture> picture = rend ? toTexture2D(*rend) : nullptr;
    if (!picture) {
        engine::Log::Error("[screenAlpha] Nothing was drawn for car {}", carN);
        return false;
    }
    std::error_code error;
    // A folder that already exists is no error, so later saves pass.
    fs::create_directories(SaveFolder(), error);
    if (error) {
        engine::Log::Error("[screenAlpha] Cannot make {}: {}", SaveFolder(), error.message());
        return false;
    }
    return engine::SavePng(*picture, PicturePath(carN));
}

std::shared_ptr<engine::Texture> screenAlpha::makeSlotImage() {
    // A failed save does not stop the picture from being returned.
    if (save) clickSave();
    return rend ? toTexture2D(*rend) : nullptr;
}
