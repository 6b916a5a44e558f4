#pragma once

#include <memory>
#include <string>

#include "engine/ui/widgets.h"

namespace engine {
class Object;
class Texture;
}  // namespace engine

// Pieces the main and pause menus share, built from the screen kit.
namespace content::menu {

/// A panel of the menus' left column: `rows` buttons high, with a heading and, when `withBack`, a back arrow.
/// With `columns` above 1 it is that many columns wide, for rows made with `kit::Row`.
engine::Object& ColumnPanel(engine::Object& parent, const std::string& name, const std::string& heading, int rows,
                            bool withBack, float rowHeight, int columns = 1);
/// A big menu button whose object is named `control`, so the back key and playtests find it by name.
engine::Button& MenuButton(engine::Object& parent, const std::string& control, const std::string& label,
                           const std::string& icon, bool primary = false);
/// A card-sized button with a title and a line below it.
engine::Button& CardButton(engine::Object& parent, const std::string& control, const std::string& title,
                           const std::string& detail, const std::string& icon);
/// Puts a picture (a map's view) at the card's left in place of its icon and moves its lines over; nothing happens
/// without one.
void CardPicture(engine::Button& card, std::shared_ptr<engine::Texture> picture);
/// A window over a whole screen: a dimmed backdrop that takes every tap (a tap on it closes the window) and an
/// opaque panel in the middle, of `size` canvas units, laid out as a column when `column` is set.
struct ModalWindow {
    engine::Object& root;
    engine::Button& backdrop;
    engine::Object& window;
};
ModalWindow Modal(engine::Object& screen, const std::string& name, engine::Vec2 size, bool column);
/// The panel's back arrow (made by `ColumnPanel` with `withBack`).
engine::Button& BackButtonOf(engine::Object& panel);

}  // namespace content::menu
