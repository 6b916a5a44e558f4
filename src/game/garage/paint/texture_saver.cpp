/*
 * Stores paint pictures as PNG files named after their key in one folder, and still reads those
 * kept as base64 text in the preferences. Saving goes from SaveRenderTexture through SaveTexture
 * to WritePaintFile; loading goes from LoadTexture through LoadPaintBytes, which turns to
 * MigrateLegacy when there is no file. Once a picture's file is written its preferences entry is
 * removed, and where both exist the file wins.
 */
#include "game/garage/paint/texture_saver.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "framework/utils/base64.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "paint";

// The "s" keeps car and slot apart: car 1 slot 12 ends in "1s12" and car 11 slot 2 in "11s2",
// where the bare digits would both read 112.
std::string Key(std::string_view what, int car, int slot) {
    return std::string(what) + std::to_string(car) + "s" + std::to_string(slot);
}

/// Removes a file that may be absent; false with the reason when it is there and stays.
bool RemoveFile(const std::string& path, std::string& reason) {
    std::error_code error;
    // With an error code passed in, a missing file makes remove return false but leaves the error
    // clear, so absence counts as success here.
    fs::remove(path, error);
    if (error) reason = error.message();
    return !error;
}

}  // namespace

std::string TextureSaver::DecalKey(int car, int slot) { return Key("decalPaint", car, slot); }
std::string TextureSaver::PreviewKey(int car, int slot) { return Key("preview", car, slot); }

std::string TextureSaver::PaintDirectory() {
    // The data folder is fixed for a run, so this is the same path every time.
    return (fs::path(engine::Files::DataFolder()) / kFolderName).string();
}

std::string TextureSaver::GetPaintFilePath(std::string_view key) {
    return (fs::path(PaintDirectory()) / (std::string(key) + ".png")).string();
}

bool TextureSaver::HasPaint(std::string_view key) {
    // An entry not yet migrated counts as well, since LoadPaintBytes looks there too.
    return engine::Files::Exists(GetPaintFilePath(key)) || engine::Preferences::HasKey(key);
}

bool TextureSaver::WritePaintFile(std::string_view key, std::string_view pngData) {
    // Flushed to the disk before it replaces the old picture in one step, as the save is: a crash leaves the old
    // picture or the new one, never an empty file. A failure is logged with the path, which names the key.
    return engine::Files::WriteAtomic(GetPaintFilePath(key), pngData);
}

std::optional<std::string> TextureSaver::MigrateLegacy(std::string_view key) {
    if (!engine::Preferences::HasKey(key)) return std::nullopt;
    std::optional<std::string> bytes = framework::DecodeBase64(engine::Preferences::GetString(key));
    if (!bytes) {
        engine::Log::Error("Legacy paint for key " + std::string(key) +
                           " is not valid base64: the text holds "
                           "characters or a length that base64 does not");
        return std::nullopt;
    }
    // The entry is deleted only after its file is written. If the write fails the entry stays, the
    // caller still gets the bytes, and the next load tries the move again.
    if (WritePaintFile(key, *bytes)) {
        engine::Preferences::DeleteKey(key);
        engine::Preferences::Save();
    }
    return bytes;
}

std::optional<std::string> TextureSaver::LoadPaintBytes(std::string_view key) {
    std::string path = GetPaintFilePath(key);
    // The preferences are asked only when the file is absent; a file that exists but cannot be
    // read gives nullopt without that fallback.
    if (!engine::Files::Exists(path)) return MigrateLegacy(key);
    std::optional<std::string> bytes = engine::Files::Read(path);
    if (!bytes) engine::Log::Error("Failed to read paint file for key " + std::string(key) + ": cannot read " + path);
    return bytes;
}

std::shared_ptr<engine::Texture> TextureSaver::LoadTexture(std::string_view key) {
    std::optional<std::string> bytes = LoadPaintBytes(key);
    if (!bytes) {
        engine::Log::Error("No saved paint texture found with key: " + std::string(key));
        return nullptr;
    }
    std::shared_ptr<engine::Texture> texture = engine::DecodePicture(*bytes);
    if (!texture) {
        engine::Log::Error("Failed to decode saved paint texture with key: " + std::string(key));
        return nullptr;
    }
    texture->name = std::string(key);
    return texture;
}

void TextureSaver::SaveRenderTexture(const engine::RenderTarget& picture, std::string_view key) {
    // The 1 by 1 size is a placeholder: the read-back supplies the picture that is saved.
    engine::Texture pixels(1, 1);
    if (!picture.ReadBack(pixels)) {
        engine::Log::Error("Failed to write paint file for key " + std::string(key) + ": nothing was drawn yet");
        return;
    }
    SaveTexture(pixels, key);
}

bool TextureSaver::SaveTexture(const engine::Texture& picture, std::string_view key) {
    std::string png = engine::EncodePng(picture);
    if (png.empty()) {
        engine::Log::Error("Failed to write paint file for key " + std::string(key) +
                           ": the picture cannot be encoded");
        return false;
    }
    if (!WritePaintFile(key, png)) return false;
    // Reached only with the new file in place, so a failed write leaves the old entry loadable. An
    // entry left behind after a success would bring back an outdated picture if the file later
    // went missing.
    if (engine::Preferences::HasKey(key)) {
        engine::Preferences::DeleteKey(key);
        engine::Preferences::Save();
    }
    return true;
}

void TextureSaver::DeletePaint(std::string_view key) {
    std::string reason;
    if (engine::Files::Exists(GetPaintFilePath(key)) && !RemoveFile(GetPaintFilePath(key), reason))
        engine::Log::Error("Failed to delete paint file for key " + std::string(key) + ": " + reason);
    // Both stores have to be cleared: an entry left here would be migrated into a new file at the
    // next load.
    if (engine::Preferences::HasKey(key)) {
        engine::Preferences::DeleteKey(key);
        engine::Preferences::Save();
    }
}

void TextureSaver::DeleteAllPaintFiles() {
    std::error_code error;
    // A missing folder means there is nothing to delete and is not logged. Only the folder is
    // removed below; entries in the preferences stay.
    if (!fs::exists(PaintDirectory(), error)) return;
    fs::remove_all(PaintDirectory(), error);
    if (error) engine::Log::Error("Failed to delete paint folder: " + error.message());
}
