/*
 * Edits a line of UTF-8 text and draws its caret and selection. `caret_` and `anchor_` are byte
 * offsets into the value; the selection lies between them and is empty when they are equal. While
 * the field has focus, OnUiUpdate turns input events into insertions, erasures and caret moves,
 * and changes to the value go through Set, which applies the limit and raises the event. CaretX
 * turns an offset into a pixel position using the text component's layout, and CaretAt searches
 * those positions for a pointer.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/text/fonts.h"
#include "engine/ui/painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Steps back over UTF-8 continuation bytes (10xxxxxx) to a character's first byte: in "aé", three
// bytes long, offset 3 leads to 1.
size_t PreviousCharacter(const std::string& text, size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}
size_t NextCharacter(const std::string& text, size_t at) {
    if (at >= text.size()) return text.size();
    // Called for its side effect of moving `at` past one character; the loops that walk the text
    // rely on that progress.
    DecodeUtf8(text, at);
    return at;
}
}  // namespace

std::string InputField::ShownText() const {
    if (contentType == ContentType::Standard) return text_;
    return std::string(ShownOffset(text_.size()), maskCharacter);
}

size_t InputField::ShownOffset(size_t at) const {
    if (contentType == ContentType::Standard) return at;
    size_t characters = 0;
    // The mask takes one byte per character, so the shown offset is a character count: in "éa"
    // byte offset 2 becomes 1.
    for (size_t byte = 0; byte < at && byte < text_.size(); byte = NextCharacter(text_, byte)) ++characters;
    return characters;
}

void InputField::SetText(const std::string& text) { Set(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Set(text, false); }

void InputField::Set(const std::string& text, bool notify) {
    std::string limited = text;
    if (characterLimit > 0) {
        size_t at = 0;
        // The limit counts characters, not bytes, and cuts between them, so a multi-byte character
        // is kept whole or dropped.
        for (int count = 0; at < limited.size() && count < characterLimit; ++count) at = NextCharacter(limited, at);
        limited.resize(at);
    }
    if (limited == text_) return;
    text_ = limited;
    caret_ = std::min(caret_, text_.size());
    anchor_ = std::min(anchor_, text_.size());
    // Updated before the event, so listeners find the shown text in step with the value.
    if (Text* shown = textComponent.Get()) shown->text = ShownText();
    if (notify) onValueChanged(text_);
}

bool InputField::Focused() const { return Ui::Selected() == &Owner(); }

std::string InputField::SelectedText() const {
    size_t low = std::min(caret_, anchor_), high = std::max(caret_, anchor_);
    return text_.substr(low, high - low);
}

void InputField::Insert(const std::string& typed) {
    // Read before Set, which may pull both offsets back to fit a shorter text.
    size_t low = std::min(caret_, anchor_), high = std::max(caret_, anchor_);
    std::string next = text_.substr(0, low) + typed + text_.substr(high);
    size_t before = text_.size();
    Set(next, true);
    if (text_.size() + (high - low) == before && !typed.empty()) return;  // the limit refused it
    // Set has already raised onValueChanged, so listeners run before this move. The minimum covers
    // a text that the limit, or a listener, left shorter than expected.
    caret_ = anchor_ = std::min(text_.size(), low + typed.size());
}

void InputField::Erase(bool forward) {
    if (caret_ == anchor_) {
        if (forward)
            caret_ = NextCharacter(text_, caret_);
        else
            anchor_ = PreviousCharacter(text_, caret_);
    }
    // Without a selection, the neighbouring character was just selected, so one replacement serves
    // both cases: Backspace at 2 in "abc" selects "b" and leaves the caret at 1. At either end of
    // the text the range stays empty and Set raises nothing.
    Insert("");
}

void InputField::HandleKey(const std::string& name, bool shift) {
    std::string key;
    for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == "backspace") return Erase(false);
    if (key == "delete") return Erase(true);
    if (key == "return" || key == "keypad enter") {
        onSubmit(text_);
        Ui::Select(nullptr);
        return;
    }
    if (key == "escape") return Ui::Select(nullptr);
    if (key == "left")
        caret_ = PreviousCharacter(text_, caret_);
    else if (key == "right")
        caret_ = NextCharacter(text_, caret_);
    else if (key == "home")
        caret_ = 0;
    else if (key == "end")
        caret_ = text_.size();
    else
        return;
    // With Shift the anchor stays behind, which is what extends the selection.
    if (!shift) anchor_ = caret_;
}

bool InputField::OnPointerDown(PointerEvent& event) {
    if (!Selectable::OnPointerDown(event)) return false;
    caret_ = anchor_ = CaretAt(event.position);
    // Restarts the blink at its visible half, so the caret shows at once where it was placed.
    blink_ = 0;
    return true;
}

void InputField::OnDeselect() { anchor_ = caret_; }

void InputField::OnUiUpdate(float seconds) {
    Selectable::OnUiUpdate(seconds);
    if (Text* shown = textComponent.Get()) {
        // Markup, wrapping or an ellipsis would break the match between the value's characters and
        // the single row of glyphs that CaretX measures.
        shown->richText = false;
        shown->wrap = false;
        shown->ellipsis = false;
        shown->text = ShownText();
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
    if (!Focused() || !IsInteractable()) return;
    blink_ += seconds;
    // Modifiers are read per event: a quick Ctrl+A may go down and up within one frame.
    for (const InputEvent& event : Input::Events()) {
        if (event.kind == InputEvent::Kind::Text && !event.control) {
            Insert(event.text);
            blink_ = 0;
        } else if (event.kind == InputEvent::Kind::KeyDown) {
            if (event.control && (event.key == "A" || event.key == "a")) {
                anchor_ = 0;
                caret_ = text_.size();
            } else {
                HandleKey(event.key, event.shift);
            }
            blink_ = 0;
            // Enter and Escape give up the focus, and the frame's remaining events must then not
            // edit this field.
            if (!Focused()) return;
        }
    }
}

size_t InputField::CaretAt(Vec2 position) {
    Text* shown = textComponent.Get();
    if (!shown) return text_.size();
    float x = position.x - shown->Box().ScreenArea().min.x;
    size_t best = 0;
    float bestDistance = 1e30f;
    for (size_t at = 0;; at = NextCharacter(text_, at)) {
        float distance = std::abs(CaretX(at) - x);
        // With boundaries at 0, 10 and 20, a tap at 14 picks the one at 10. The end of the text is
        // tried too, because the loop breaks only after measuring it; a tie keeps the earlier
        // offset.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = at;
        }
        if (at >= text_.size()) break;
    }
    return best;
}

float InputField::CaretX(size_t at) {
    Text* shown = textComponent.Get();
    if (!shown) return 0;
    const Text::Layout& laid = shown->CurrentLayout();
    at = ShownOffset(at);
    float end = 0;
    for (const Text::Placed& glyph : laid.glyphs) {
        // Tests >= rather than equality, so a character without a glyph takes the position of the
        // next one.
        if (glyph.character >= at) return glyph.pen.x - glyph.glyph.offset.x;
        end = glyph.pen.x - glyph.glyph.offset.x + glyph.glyph.advance;
    }
    // With no glyphs to measure, the caret goes where the alignment would start the text.
    if (laid.glyphs.empty()) {
        Rect area = shown->Box().ScreenArea();
        return shown->horizontal == Text::Align::Center ? area.Size().x * 0.5f
               : shown->horizontal == Text::Align::End  ? area.Size().x
                                                        : 0;
    }
    return end;
}

void InputField::FillAfterChildren(UiPainter& painter) {
    Text* shown = textComponent.Get();
    if (!shown || !Focused()) return;
    Rect area = shown->Box().ScreenArea();
    const Text::Layout& laid = shown->CurrentLayout();
    float lineHeight = laid.lineHeight > 0 ? laid.lineHeight : area.Size().y;
    float bottom = area.Center().y - lineHeight * 0.5f;
    if (caret_ != anchor_) {
        float from = CaretX(std::min(caret_, anchor_)), to = CaretX(std::max(caret_, anchor_));
        painter.Quad({{area.min.x + from, bottom}, {area.min.x + to, bottom + lineHeight}}, {0, 0, 1, 1},
                     selectionColor);
    }
    // With the default 0.53 a cycle lasts 1.06 seconds: at 1.2 the remainder is 0.14, so the caret
    // shows.
    bool visible = std::fmod(blink_, caretBlinkSeconds * 2) < caretBlinkSeconds;
    if (!visible) return;
    float x = area.min.x + CaretX(caret_);
    // At least one pixel, so the caret does not thin out at small canvas scales.
    float width = std::max(1.0f, caretWidth * Box().CanvasScale());
    painter.Quad({{x, bottom}, {x + width, bottom + lineHeight}}, {0, 0, 1, 1}, caretColor);
}

}  // namespace engine
