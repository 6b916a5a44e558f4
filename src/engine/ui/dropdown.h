#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class Text;
class Texture;

/// A choice among options: tapping it opens a list under it; tapping an option chooses it and closes the list,
/// tapping anywhere else just closes it.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> caption;  ///< shows the chosen option
    Event<int> onValueChanged;
    /// Raised by every tap on the control itself, which opens or closes its list.
    Event<> onClick;

    // How the list looks.
    float itemHeight = 64;  ///< canvas units
    float captionSize = 28;
    Vec4 listColor{0.1f, 0.11f, 0.14f, 0.97f};
    Vec4 itemColor{1, 1, 1, 0};
    Vec4 chosenColor{1, 0.55f, 0.1f, 0.35f};
    Vec4 textColor{1};
    std::shared_ptr<Texture> listTexture;  ///< sliced background of the list, optional
    Vec4 listBorder{0};

    int Value() const { return value_; }
    /// Chooses an option (clamped to the list) and raises `onValueChanged` when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    bool Expanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();

    bool OnPointerClick(PointerEvent& event) override;
    void OnUiUpdate(float seconds) override;

protected:
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    int value_ = 0;
    Ref<Object> list_, blocker_;
};

}  // namespace engine
