#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace content {

/// The no-connection picture: a signal fan struck through, white on clear so that an image's colour tints it.
std::shared_ptr<engine::Texture> MakeNoConnectionPicture();

}  // namespace content
