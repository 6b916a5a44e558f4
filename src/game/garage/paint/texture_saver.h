#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class RenderTarget;
class Texture;
}  // namespace engine

/// The painted pictures of each customisation slot, as PNG files in the player's "paint" folder: the decal painted
/// on the body ("decalPaint<car>s<slot>") and the slot's preview ("preview<car>s<slot>"). Older games kept them as
/// base64 text in the stored preferences under the same key; such a picture moves into its file when first read.
class TextureSaver {
public:
    static std::string DecalKey(int car, int slot);
    static std::string PreviewKey(int car, int slot);

    static bool HasPaint(std::string_view key);
    /// A new texture with the key's picture, or none (logged).
    static std::shared_ptr<engine::Texture> LoadTexture(std::string_view key);
    /// Reads the target's last picture and writes it as the key's file.
    static void SaveRenderTexture(const engine::RenderTarget& picture, std::string_view key);
    /// Writes a picture painted on the CPU (the body's decal paint) as the key's file. False (logged) on failure.
    static bool SaveTexture(const engine::Texture& picture, std::string_view key);
    /// Writes the key's file through "<file>.tmp", renamed over the old file in one step: a failure at any point
    /// leaves the old picture as it was. False (logged) on failure.
    static bool WritePaintFile(std::string_view key, std::string_view pngData);
    static std::optional<std::string> LoadPaintBytes(std::string_view key);
    static void DeletePaint(std::string_view key);
    static void DeleteAllPaintFiles();

    static std::string GetPaintFilePath(std::string_view key);
    static std::string PaintDirectory();

private:
    static std::optional<std::string> MigrateLegacy(std::string_view key);
};
