/*
 * Runs one slot tile of the single-car page and the page's last tile, which asks for a new
 * variant. Initialize gives the tile its slot and pictures, EnterViewState chooses between the
 * delivered car's view and the saved slot's objects, and EnterSelectedState colours the name
 * boxes. Taps change nothing here: they go to the showroom through showcaseStats::instance and are
 * dropped while there is none.
 */
#include "game/garage/showroom/car_preset_view.h"

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/garage/showroom/showcase_stats.h"

namespace {
void Show(engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* target = object.Get()) target->SetActive(shown);
}
}  // namespace

void CarPresetView::OnCreate() {
    // The machine is built before the buttons are wired; EnterViewState also builds it if it is
    // still missing.
    MakeStates();
    if (engine::Button* button = _carButton.Get()) button->onClick.Add(this, [this] { ClickSlotDefaultCar(); });
    if (engine::Button* button = _customizedCarButton.Get())
        button->onClick.Add(this, [this] { ClickSlotCustomizedCar(); });
    if (engine::Button* button = _customizeButton.Get()) button->onClick.Add(this, [this] { ClickCustomizeCar(); });
}

void CarPresetView::MakeStates() {
    using State = framework::ActionState<ViewState>;
    // Each state hides on exit just what it showed on entry, so an object added to one action
    // belongs in the other as well.
    _viewStateMachine =
        std::make_unique<framework::StateMachine<ViewState>>(std::vector<std::shared_ptr<framework::IState<ViewState>>>{
            std::make_shared<State>(
                ViewState::DefaultCar, [this] { Show(_carView, true); }, [this] { Show(_carView, false); }),
            std::make_shared<State>(
                ViewState::ModifiedCar,
                [this] {
                    Show(_emptyView, true);
                    Show(_customizeSlot, true);
                },
                [this] {
                    Show(_emptyView, false);
                    Show(_customizeSlot, false);
                })});
    // Building the machine hides all three objects, so a state has to be entered afterwards for
    // the tile to show its content.
    Show(_carView, false);
    Show(_emptyView, false);
    Show(_customizeSlot, false);
}

void CarPresetView::Initialize(int slotID, std::shared_ptr<engine::Texture> carSprite,
                               std::shared_ptr<engine::Texture> carTexture, const std::string& carNameText) {
    _slotID = slotID;
    // Tiles are told apart by their slot: "Slot2" chooses slot 2, "PaintSlot2" paints it.
    for (engine::Button* button : {_carButton.Get(), _customizedCarButton.Get()})
        if (button) button->Owner().name = "Slot" + std::to_string(slotID);
    if (engine::Button* button = _customizeButton.Get()) button->Owner().name = "PaintSlot" + std::to_string(slotID);
    if (engine::Image* image = _carImage.Get()) image->texture = std::move(carSprite);
    for (auto& text : _carNameTexts)
        if (engine::Text* shown = text.Get()) shown->text = carNameText;
    if (engine::Image* image = _carRawImage.Get()) {
        // A slot whose preview could not be read keeps an empty picture; the tile still works.
        image->SetEnabled(carTexture != nullptr);
        image->texture = std::move(carTexture);
    }
}

void CarPresetView::EnterViewState(ViewState state) {
    if (!_viewStateMachine) MakeStates();
    // state_ repeats the machine's state for State() and has to change together with it.
    _viewStateMachine->Enter(state);
    state_ = state;
}

void CarPresetView::EnterSelectedState(bool selected) {
    selected_ = selected;
    for (auto& box : _carNameBoxes)
        if (engine::Image* shown = box.Get()) shown->color = selected ? _selectedColor : _unSelectedColor;
}

void CarPresetView::ClickSlotDefaultCar() {
    if (showcaseStats* showroom = showcaseStats::instance.Get()) {
        // The slot is chosen before the follow-up call, here and in the two handlers below, so
        // that the showroom already has this tile's slot when it handles the second call.
        showroom->clickSlot(_slotID);
        showroom->OnDefaultCustomClicked();
    }
}

void CarPresetView::ClickSlotCustomizedCar() {
    if (showcaseStats* showroom = showcaseStats::instance.Get()) {
        showroom->clickSlot(_slotID);
        showroom->OnOldCustomClicked();
    }
}

void CarPresetView::ClickCustomizeCar() {
    if (showcaseStats* showroom = showcaseStats::instance.Get()) {
        showroom->clickSlot(_slotID);
        // Painting selects the slot too: a tap on the paint button of slot 2 first chooses slot 2,
        // then asks to open it for painting.
        showroom->clickOpenPreCustomizationSlot();
    }
}

void CreateNewCarVariant::OnCreate() {
    if (engine::Button* button = _button.Get())
        button->onClick.Add(this, [] {
            // No slot is chosen first, since this tile stands for none, and the lambda needs
            // nothing from its component.
            if (showcaseStats* showroom = showcaseStats::instance.Get()) showroom->clickOpenPreCustomization();
        });
}
