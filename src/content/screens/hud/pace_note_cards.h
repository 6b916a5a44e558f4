#pragma once

#include <vector>

namespace engine {
class Object;
class Template;
}  // namespace engine

namespace content {

/// The co-driver's calls as cards at the top middle of the screen, one template per call number (44): an arrow for
/// the bend's way and its grade, a sign for a jump, a hazard, water, the finish, and the count to the start. The
/// templates are registered on first asking.
std::vector<const engine::Template*> PaceNoteCards();

/// A screen of its own for the cards, over the driving view and under the pause and the features panel.
engine::Object& PaceNoteScreen();

}  // namespace content
