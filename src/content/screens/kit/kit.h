#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/screens/kit/style.h"
#include "engine/ui/widgets.h"

namespace engine {
class Object;
class Texture;
}  // namespace engine
namespace framework {
class PointerClickHandler;
}

/// Builders of every screen: each makes one element in the game's look under `parent` and returns it.
namespace content::kit {

/// A full-screen canvas that scales from the reference resolution, fitting 4:3 to 21:9.
engine::Object& Screen(const std::string& name, int sortingOrder = 0);
/// `root` made such a screen: a template's own object, say.
engine::Object& AsScreen(engine::Object& root, int sortingOrder = 0);
/// A dark rounded panel; lays its children out in a column when `column` is set.
engine::Object& Panel(engine::Object& parent, const std::string& name, bool column = true);
/// A text line in the type scale.
engine::Text& Label(engine::Object& parent, const std::string& text, float size = Type::kBody,
                    engine::Vec4 color = Palette::kText);
/// An icon by its name in the icon font ("settings", "refresh", "pause").
engine::Text& Icon(engine::Object& parent, const std::string& name, float size = Type::kIcon,
                   engine::Vec4 color = Palette::kText);
/// A thumb-sized button: accent-filled when `primary`, with an optional icon before its label.
engine::Button& Button(engine::Object& parent, const std::string& label, bool primary = false,
                       const std::string& icon = "");
/// A square icon-only button (the HUD uses these in place of words); its object is named `name`.
engine::Button& IconButton(engine::Object& parent, const std::string& name, const std::string& icon);
/// A raised card with a title and a line below it.
engine::Object& Card(engine::Object& parent, const std::string& title, const std::string& detail);
engine::Toggle& Toggle(engine::Object& parent, const std::string& label, bool on);
engine::Slider& Slider(engine::Object& parent, const std::string& label, float value);
engine::Dropdown& Dropdown(engine::Object& parent, const std::string& name, std::vector<std::string> options);
engine::InputField& InputField(engine::Object& parent, const std::string& name, const std::string& placeholder);
/// Makes the placed `track` a progress bar: its face in `trackColor` and a horizontal fill in `fillColor`, empty.
/// Returns the fill, whose `fillAmount` shows the progress.
engine::Image& ProgressBar(engine::Object& track, engine::Vec4 trackColor = Palette::kSurfaceRaised,
                           engine::Vec4 fillColor = Palette::kAccent);
/// A labelled row that steps through levels: a down and an up arrow (objects `name` + "Down" and "Up") around the
/// level's name, over a thin bar whose fill's horizontal maximum anchor shows the level.
struct StepperParts {
    engine::Object& row;
    framework::PointerClickHandler& decrease;
    framework::PointerClickHandler& increase;
    engine::Text& value;
    engine::RectTransform& fill;
};
StepperParts Stepper(engine::Object& parent, const std::string& name, const std::string& label);
/// A clipped vertical list; add rows under the returned content object.
engine::Object& ScrollList(engine::Object& parent, const std::string& name, float height);
/// A horizontal row of elements with the kit's spacing.
engine::Object& Row(engine::Object& parent, const std::string& name, float height = Space::kTouchTarget);

/// The white rounded rectangle every panel and control is sliced from.
const std::shared_ptr<engine::Texture>& RoundedTexture();

}  // namespace content::kit
