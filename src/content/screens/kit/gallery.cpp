/*
 * Lays out a demonstration screen of two panels side by side: a column of controls on the left,
 * and sample text, a gauge and a graph on the right. The listeners report through one shared
 * lambda, which writes a line to the status label and to the log. Starting values are set before
 * the listeners are attached, so the label reads Ready until a control is used. The gauge and the
 * graph show fixed sample data.
 */
#include "content/screens/kit/gallery.h"

#include <cmath>

#include "content/screens/kit/kit.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace content::kit {

using namespace engine;

namespace {
constexpr float kPanelWidth = 1080;  ///< canvas units
constexpr float kPanelHeight = 1000;
constexpr float kSidebarWidth = 520;
constexpr int kGraphPoints = 40;
constexpr int kPhraseColumns = 5;
constexpr float kPhraseHeight = 130;  ///< canvas units
}  // namespace

void BuildGallery(Scene&) {
    Object& screen = Screen("Gallery");

    Object& panel = Panel(screen, "Settings");
    // The panels are centred as a pair. This one is 1080 wide with its middle at -260, so it
    // covers -800 to 280; the sidebar's slot runs on from 280 to 800, and the sidebar is narrower
    // than it by Space::kMedium to leave a gap.
    panel.Get<RectTransform>()->Pin({0.5f, 0.5f}, {kPanelWidth, kPanelHeight}, {-kSidebarWidth * 0.5f, 0});

    Object& header = Row(panel, "Header", Space::kTouchTarget);
    Text& title = Label(header, "<b>Settings</b>", Type::kTitle);
    title.Owner().Add<LayoutElement>().flexible = Vec2(1, 0);
    IconButton(header, "CloseButton", "close");

    Text& status = Label(panel, "Ready", Type::kCaption, Palette::kTextMuted);
    status.Owner().name = "Status";
    status.Owner().Add<LayoutElement>().preferredSize = Vec2(-1, 36);
    // The listeners copy this lambda and run after the function has returned. It refers to the
    // label component itself, so the label must live as long as the controls that report to it.
    auto show = [&status](std::string line) {
        status.text = line;
        Log::Info("gallery: {}", line);
    };

    engine::Toggle& shadows = Toggle(panel, "Shadows", true);
    shadows.onValueChanged.Add(&shadows, &status, [show](bool on) { show(on ? "shadows on" : "shadows off"); });
    engine::Slider& volume = Slider(panel, "Volume", 0.7f);
    volume.onValueChanged.Add(&volume, &status, [show](float value) { show(fmt::format("volume {:.2f}", value)); });
    engine::Dropdown& quality = Dropdown(panel, "Quality", {"Low", "Medium", "High", "Ultra"});
    quality.SetValueWithoutNotify(2);
    // The listener gets an index and looks the name up in the dropdown's own options: 3 gives
    // "quality Ultra".
    quality.onValueChanged.Add(&quality, &status,
                               [show, &quality](int value) { show("quality " + quality.options[value]); });
    engine::InputField& name = InputField(panel, "Driver name", "Type a name");
    name.characterLimit = 24;
    name.onSubmit.Add(&name, &status, [show](const std::string& text) { show("name " + text); });

    Object& buttons = Row(panel, "Buttons");
    engine::Button& play = Button(buttons, "Drive", true, "play_arrow");
    play.onClick.Add(&play, &status, [show] { show("drive pressed"); });
    engine::Button& garage = Button(buttons, "Garage", false, "garage");
    garage.onClick.Add(&garage, &status, [show] { show("garage pressed"); });
    IconButton(buttons, "Restart", "refresh");

    // Short lines in the scripts the game ships, side by side.
    Object& phrases = NewObject("Phrases", &panel);
    phrases.Add<RectTransform>();
    phrases.Add<LayoutElement>().preferredSize = Vec2(-1, kPhraseHeight);
    LayoutGroup& grid = phrases.Add<LayoutGroup>();
    grid.axis = LayoutGroup::Axis::Grid;
    grid.columns = kPhraseColumns;
    // Five columns leave four gaps, and the panel's padding takes Space::kLarge on each side; the
    // cells share the rest. A cell is as tall as the whole element, so a sixth phrase would need a
    // greater preferred height too.
    grid.cellSize =
        Vec2((kPanelWidth - 2 * Space::kLarge - (kPhraseColumns - 1) * Space::kSmall) / kPhraseColumns, kPhraseHeight);
    grid.gridSpacing = Vec2(Space::kSmall);
    const char* phrasesInScripts[][2] = {{"中文", "撞车，修理"},
                                         {"日本語", "もう一度"},
                                         {"한국어", "충돌, 수리"},
                                         {"العربية", "اصطدم، أصلح"},
                                         {"हिन्दी", "टक्कर, मरम्मत"}};
    for (auto& phrase : phrasesInScripts) Card(phrases, phrase[0], phrase[1]);

    // The sidebar: a scrolling list of cards in every script, a gauge and a graph.
    Object& side = Panel(screen, "Scripts");
    side.Get<RectTransform>()->Pin({0.5f, 0.5f}, {kSidebarWidth - Space::kMedium, kPanelHeight},
                                   {kPanelWidth * 0.5f, 0});
    Label(side, "<b>Languages</b>", Type::kHeading).Owner().Add<LayoutElement>().preferredSize = Vec2(-1, 56);
    Object& list = ScrollList(side, "Language List", 560);
    const char* samples[][2] = {{"English", "Crash, repair, repeat."},      {"Русский", "Разбей, почини, повтори."},
                                {"Ελληνικά", "Σύγκρουση και επισκευή."},    {"中文", "撞车，修理，再来一次。"},
                                {"日本語", "ぶつけて、直して、もう一度。"}, {"한국어", "충돌, 수리, 반복."},
                                {"العربية", "اصطدم، أصلح، كرر."},           {"हिन्दी", "टक्कर, मरम्मत, दोहराएँ।"}};
    for (auto& sample : samples) Card(list, sample[0], sample[1]);

    Object& gauges = Row(side, "Gauges", 200);
    Object& dial = NewObject("Speed", &gauges);
    dial.Add<RectTransform>();
    dial.Add<LayoutElement>().preferredSize = Vec2(200, 200);
    Image& ring = dial.Add<Image>();
    ring.texture = RoundedTexture();  // a disc at this size
    ring.color = Palette::kSurfaceRaised;
    Object& arc = NewObject("Arc", &dial);
    // Nested insets make the ring: the dial is 200 across, the arc 200 - 2 * 14 = 172 and the hole
    // 172 - 2 * 18 = 136, which leaves an arc 18 thick.
    arc.Add<RectTransform>().Stretch({14, 14, 14, 14});
    Image& fill = arc.Add<Image>();
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial;
    fill.fillAmount = 0.68f;
    fill.color = Palette::kAccent;
    fill.fillStartDegrees = 225;
    fill.texture = RoundedTexture();  // round corners as large as the texture: a disc
    Object& hole = NewObject("Hole", &arc);
    hole.Add<RectTransform>().Stretch({18, 18, 18, 18});
    Image& holeFace = hole.Add<Image>();
    holeFace.texture = RoundedTexture();
    // Opaque, since the hole hides the arc's middle by covering it.
    holeFace.color = Linear({0.09f, 0.1f, 0.12f, 1});
    Text& speed = Label(dial, "<b>142</b>\n<size=20>km/h</size>", Type::kHeading);
    speed.horizontal = Text::Align::Center;
    speed.bestFit = false;

    Object& graph = NewObject("Throttle", &gauges);
    graph.Add<RectTransform>();
    graph.Add<LayoutElement>().flexible = Vec2(1, 0);
    graph.Add<Image>().color = Palette::kSurface;
    PolyLine& line = graph.Add<PolyLine>();
    line.color = Palette::kAccent;
    line.thickness = 4;
    for (int i = 0; i < kGraphPoints; ++i) {
        // Dividing by 39, not 40, makes x run from 0 to 1 inclusive, and needs at least two
        // points. The wave starts at (0, 100) and fades to 100 + 70 * sin(9) * exp(-1.5), about
        // 106, at 180.
        float x = static_cast<float>(i) / (kGraphPoints - 1);
        line.points.push_back({x * 180, 100 + 70 * std::sin(x * 9.0f) * std::exp(-x * 1.5f)});
    }
}

}  // namespace content::kit
