#pragma once

#include "engine/ui/selectable.h"

namespace engine {

class Text;

/// A line of text the player types into: tap to focus and place the caret, type, Backspace and Delete, arrows
/// (with Shift to select), Home and End, Enter to submit.
class InputField : public Selectable {
public:
    /// What the field holds: a password shows one mask character for each character typed.
    enum class ContentType { Standard, Password };

    ContentType contentType = ContentType::Standard;
    char maskCharacter = '*';
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  ///< shown while the field is empty
    int characterLimit = 0;    ///< 0: no limit
    Vec4 caretColor{1};
    Vec4 selectionColor{0.3f, 0.55f, 1, 0.45f};
    float caretWidth = 2;  ///< canvas units
    float caretBlinkSeconds = 0.53f;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;

    const std::string& Value() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool Focused() const;
    int Caret() const { return static_cast<int>(caret_); }
    /// The text as the field shows it.
    std::string ShownText() const;
    /// The selected bytes (empty when nothing is selected).
    std::string SelectedText() const;

    bool OnPointerDown(PointerEvent& event) override;
    bool ShowsFocus() const override { return true; }
    void OnUiUpdate(float seconds) override;
    void FillAfterChildren(UiPainter& painter) override;
    void OnDeselect() override;

private:
    void Set(const std::string& text, bool notify);
    void Insert(const std::string& typed);
    void Erase(bool forward);
    void HandleKey(const std::string& key, bool shift);
    size_t CaretAt(Vec2 position);
    float CaretX(size_t at);
    /// Where a byte offset of the value falls in the shown text.
    size_t ShownOffset(size_t at) const;
    std::string text_;
    size_t caret_ = 0, anchor_ = 0;
    float blink_ = 0;
};

}  // namespace engine
