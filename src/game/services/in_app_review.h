#pragma once

#include <functional>

/// The store's page of the game, for a rating the player gives there: the developer menu's "Rate app" and the
/// rating prompt's way round a store review that could not be had.
namespace InAppReview {
/// Opens the store page, then runs `callback` when there is one.
void Launch(const std::function<void()>& callback = {});
/// Opens the game's store page in the system browser; nothing where this build names no page.
void OpenBrowser();
}  // namespace InAppReview
