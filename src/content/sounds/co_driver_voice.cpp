#include "content/sounds/co_driver_voice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "content/sounds/synth_parts.h"

namespace content {

namespace {

// A male voice speaking fast and flat, as a co-driver reads notes at speed.
constexpr float kStartPitchHz = 132;     ///< where each call starts
constexpr float kEndPitchHz = 98;        ///< where it has fallen to by its end
constexpr float kStressRise = 0.08f;     ///< the first vowel of a word is this much higher
constexpr float kFormantGlide = 0.012f;  ///< seconds: how fast the mouth moves from one sound to the next
constexpr float kLoudnessGlide = 0.004f;
constexpr float kWordGap = 0.035f;      ///< seconds of silence between words
constexpr float kOpenPhase = 0.42f;     ///< of a glottal period, the vocal folds opening
constexpr float kClosingPhase = 0.16f;  ///< and closing again
constexpr float kJitter = 0.01f;        ///< random wander of each period, for a human voice
constexpr float kIntercomLowHz = 280;   ///< the helmets' intercom passes this band
constexpr float kIntercomHighHz = 4200;
constexpr float kIntercomDrive = 1.8f;  ///< how hard the intercom's little amplifier is driven
constexpr float kLoudness = 0.8f;       ///< peak of the finished call
constexpr float kEdgeFade = 0.005f;     ///< seconds faded at each end, so a call never clicks
constexpr float kNyquistShare = 0.45f;  ///< no resonance above this share of the sample rate
constexpr float kTopFormantHz = 3400;   ///< a fixed fourth resonance, the voice's brightness

/// The mouth's shape while a sound is held: the three lowest resonances and what sounds through them.
struct Shape {
    float f1 = 500, f2 = 1500, f3 = 2500;  ///< Hz
    float voice = 0;                       ///< 0..1 buzz of the vocal folds
    float breath = 0;                      ///< 0..1 of noise through the mouth's resonances (h, aspiration)
    float hiss = 0;                        ///< 0..1 of noise from a narrow gap (s, sh, f)
    float hissHz = 4000;                   ///< centre of the hiss
    float hissWidth = 2000;
};

/// One stretch of a word: from one shape to another over its length (most sounds hold one shape).
struct Segment {
    float seconds = 0.1f;
    Shape from, to;
    bool stressed = false;
};

enum class Kind { Vowel, Glide, Stop, Hiss };

struct Phone {
    Kind kind = Kind::Vowel;
    Shape shape;
    Shape glideTo;  ///< diphthongs move on to this
    bool diphthong = false;
    float seconds = 0.1f;  ///< the stop's closure
    bool voiced = false;   ///< a stop's voice bar, a hiss with buzz under it
};

Shape Vowel(float f1, float f2, float f3, float voice = 1) { return {.f1 = f1, .f2 = f2, .f3 = f3, .voice = voice}; }

const std::map<std::string, Phone, std::less<>>& Phones() {
    static const auto& phones = *new std::map<std::string, Phone, std::less<>>{
        {"IY", {.shape = Vowel(280, 2250, 2950), .seconds = 0.11f}},
        {"IH", {.shape = Vowel(400, 1950, 2550), .seconds = 0.08f}},
        {"EH", {.shape = Vowel(540, 1800, 2480), .seconds = 0.1f}},
        {"AE", {.shape = Vowel(680, 1700, 2400), .seconds = 0.13f}},
        {"AH", {.shape = Vowel(640, 1200, 2390), .seconds = 0.1f}},
        {"AO", {.shape = Vowel(570, 850, 2400), .seconds = 0.12f}},
        {"UW", {.shape = Vowel(310, 880, 2240), .seconds = 0.12f}},
        {"AX", {.shape = Vowel(500, 1450, 2500, 0.8f), .seconds = 0.06f}},
        {"ER", {.shape = Vowel(480, 1350, 1700), .seconds = 0.12f}},
        {"AY",
         {.shape = Vowel(720, 1150, 2450), .glideTo = Vowel(320, 2150, 2800), .diphthong = true, .seconds = 0.18f}},
        {"EY",
         {.shape = Vowel(480, 1850, 2500), .glideTo = Vowel(320, 2200, 2850), .diphthong = true, .seconds = 0.16f}},
        {"OW", {.shape = Vowel(560, 950, 2400), .glideTo = Vowel(340, 800, 2300), .diphthong = true, .seconds = 0.17f}},
        {"L", {.kind = Kind::Glide, .shape = Vowel(330, 1050, 2800, 0.7f), .seconds = 0.06f}},
        {"R", {.kind = Kind::Glide, .shape = Vowel(330, 1100, 1400, 0.7f), .seconds = 0.06f}},
        {"W", {.kind = Kind::Glide, .shape = Vowel(300, 620, 2150, 0.7f), .seconds = 0.06f}},
        {"N", {.kind = Kind::Glide, .shape = Vowel(260, 1400, 2450, 0.45f), .seconds = 0.07f}},
        {"M", {.kind = Kind::Glide, .shape = Vowel(260, 1100, 2150, 0.45f), .seconds = 0.07f}},
        {"HH", {.kind = Kind::Glide, .shape = {.f1 = 550, .f2 = 1700, .f3 = 2500, .breath = 0.6f}, .seconds = 0.06f}},
        {"S", {.kind = Kind::Hiss, .shape = {.hiss = 0.5f, .hissHz = 5200, .hissWidth = 2400}, .seconds = 0.1f}},
        {"Z",
         {.kind = Kind::Hiss,
          .shape = {.voice = 0.35f, .hiss = 0.35f, .hissHz = 5200, .hissWidth = 2400},
          .seconds = 0.08f,
          .voiced = true}},
        {"SH", {.kind = Kind::Hiss, .shape = {.hiss = 0.6f, .hissHz = 2700, .hissWidth = 1600}, .seconds = 0.11f}},
        {"F", {.kind = Kind::Hiss, .shape = {.hiss = 0.2f, .hissHz = 5000, .hissWidth = 5000}, .seconds = 0.09f}},
        {"TH", {.kind = Kind::Hiss, .shape = {.hiss = 0.15f, .hissHz = 4600, .hissWidth = 5000}, .seconds = 0.08f}},
        {"V",
         {.kind = Kind::Hiss,
          .shape =
              {.f1 = 300, .f2 = 1100, .f3 = 2300, .voice = 0.45f, .hiss = 0.12f, .hissHz = 4000, .hissWidth = 4000},
          .seconds = 0.07f,
          .voiced = true}},
        // Stops: the shape is where the tongue or lips close (its resonances lead into the next vowel) and the
        // hiss is the burst as they open.
        {"P",
         {.kind = Kind::Stop,
          .shape = {.f1 = 300, .f2 = 900, .f3 = 2200, .hiss = 0.3f, .hissHz = 1200, .hissWidth = 2400},
          .seconds = 0.05f}},
        {"B",
         {.kind = Kind::Stop,
          .shape = {.f1 = 300, .f2 = 900, .f3 = 2200, .hiss = 0.2f, .hissHz = 1000, .hissWidth = 2000},
          .seconds = 0.045f,
          .voiced = true}},
        {"T",
         {.kind = Kind::Stop,
          .shape = {.f1 = 300, .f2 = 1750, .f3 = 2600, .hiss = 0.55f, .hissHz = 4200, .hissWidth = 2800},
          .seconds = 0.05f}},
        {"K",
         {.kind = Kind::Stop,
          .shape = {.f1 = 300, .f2 = 2000, .f3 = 2500, .hiss = 0.5f, .hissHz = 2300, .hissWidth = 1400},
          .seconds = 0.055f}},
        {"G",
         {.kind = Kind::Stop,
          .shape = {.f1 = 300, .f2 = 2000, .f3 = 2500, .hiss = 0.35f, .hissHz = 2100, .hissWidth = 1400},
          .seconds = 0.045f,
          .voiced = true}},
        {"JH",
         {.kind = Kind::Stop,
          .shape = {.f1 = 300, .f2 = 1900, .f3 = 2500, .hiss = 0.45f, .hissHz = 2800, .hissWidth = 1600},
          .seconds = 0.04f,
          .voiced = true}},
    };
    return phones;
}

/// How each word is said, sound by sound.
const std::map<std::string, std::string, std::less<>>& Words() {
    static const auto& words = *new std::map<std::string, std::string, std::less<>>{
        {"big", "B IH G"},
        {"caution", "K AO SH AX N"},
        {"chican", "SH IH K EY N"},
        {"finish", "F IH N IH SH"},
        {"five", "F AY V"},
        {"flat", "F L AE T"},
        {"four", "F AO R"},
        {"go", "G OW"},
        {"hairpin", "HH EH R P IH N"},
        {"into", "IH N T UW"},
        {"jump", "JH AH M P"},
        {"left", "L EH F T"},
        {"narrows", "N AE R OW Z"},
        {"one", "W AH N"},
        {"right", "R AY T"},
        {"six", "S IH K S"},
        {"splash", "S P L AE SH"},
        {"square", "S K W EH R"},
        {"three", "TH R IY"},
        {"to", "T UW"},
        {"two", "T UW"},
        {"water", "W AO T ER"},
    };
    return words;
}

constexpr float kBurstSeconds = 0.012f;
constexpr float kAspirationSeconds = 0.04f;  ///< breath after a voiceless stop opens, before the voice comes in
constexpr float kVoiceBar = 0.15f;           ///< buzz heard through a voiced stop's closure

/// A word as segments; false for a sound the voice does not know.
bool AppendWord(std::string_view spelling, std::vector<Segment>& segments) {
    std::istringstream sounds{std::string(spelling)};
    std::string name;
    bool stressPending = true;
    while (sounds >> name) {
        auto found = Phones().find(name);
        if (found == Phones().end()) return false;
        const Phone& phone = found->second;
        if (phone.kind == Kind::Stop) {
            Shape closure = phone.shape;
            closure.voice = phone.voiced ? kVoiceBar : 0;
            closure.hiss = 0;
            segments.push_back({.seconds = phone.seconds, .from = closure, .to = closure});
            Shape burst = phone.shape;
            burst.voice = 0;
            segments.push_back({.seconds = kBurstSeconds, .from = burst, .to = burst});
            Shape aspiration = phone.shape;
            aspiration.hiss = 0;
            aspiration.breath = phone.voiced ? 0.1f : 0.45f;
            segments.push_back(
                {.seconds = phone.voiced ? kBurstSeconds : kAspirationSeconds, .from = aspiration, .to = aspiration});
            continue;
        }
        Shape shape = phone.shape;
        if (phone.kind == Kind::Hiss && !phone.voiced) {
            // The mouth is already on its way to the next vowel while it hisses: keep the previous resonances.
            if (!segments.empty()) {
                shape.f1 = segments.back().to.f1;
                shape.f2 = segments.back().to.f2;
                shape.f3 = segments.back().to.f3;
            }
        }
        bool stressed = phone.kind == Kind::Vowel && stressPending;
        if (stressed) stressPending = false;
        segments.push_back({.seconds = phone.seconds,
                            .from = shape,
                            .to = phone.diphthong ? phone.glideTo : shape,
                            .stressed = stressed});
    }
    return true;
}

/// A resonance of the mouth, retuned every sample as the shape moves; unit gain for slow signals.
class Formant {
public:
    float Next(float input, float hertz, float width, float rate) {
        hertz = std::min(hertz, kNyquistShare * rate);
        float c = -std::exp(-kTwoPi * width / rate);
        float b = 2 * std::exp(-0.5f * kTwoPi * width / rate) * std::cos(kTwoPi * hertz / rate);
        float a = 1 - b - c;
        float out = a * input + b * y1_ + c * y2_;
        y2_ = y1_;
        y1_ = out;
        return out;
    }

private:
    float y1_ = 0, y2_ = 0;
};

/// The vocal folds' puff of air over one period (0..1 of phase); the voice is its rate of change.
float GlottalFlow(float phase) {
    if (phase < kOpenPhase) return 0.5f * (1 - std::cos(std::numbers::pi_v<float> * phase / kOpenPhase));
    if (phase < kOpenPhase + kClosingPhase)
        return std::cos(0.5f * std::numbers::pi_v<float> * (phase - kOpenPhase) / kClosingPhase);
    return 0;
}

std::vector<float> Speak(const std::vector<Segment>& segments, float rate) {
    float total = 0;
    for (const Segment& segment : segments) total += segment.seconds;
    std::vector<float> out(static_cast<size_t>(total * rate));
    NoiseSource noise(0xC0D1u), jitter(0x51DEu);
    Formant f1, f2, f3, f4, hissBand;
    OnePole hissLow, hissHigh, bandLow, bandHigh, bandLow2, bandHigh2;
    bandLow.SetCutoff(kIntercomHighHz, rate);
    bandLow2.SetCutoff(kIntercomHighHz, rate);
    bandHigh.SetCutoff(kIntercomLowHz, rate);
    bandHigh2.SetCutoff(kIntercomLowHz, rate);
    Glide m1(kFormantGlide), m2(kFormantGlide), m3(kFormantGlide);
    Glide voiceLevel(kLoudnessGlide), breathLevel(kLoudnessGlide), hissLevel(kLoudnessGlide);
    Glide hissCentre(kFormantGlide), hissSpread(kFormantGlide);
    for (Glide* glide : {&m1, &m2, &m3, &voiceLevel, &breathLevel, &hissLevel, &hissCentre, &hissSpread})
        glide->Prepare(rate);
    float phase = 0, previousFlow = 0, periodWander = 0;
    size_t sample = 0;
    float elapsed = 0;
    for (const Segment& segment : segments) {
        auto count = static_cast<size_t>(segment.seconds * rate);
        for (size_t i = 0; i < count && sample < out.size(); ++i, ++sample) {
            float along = static_cast<float>(i) / static_cast<float>(std::max<size_t>(count, 1));
            auto mix = [&](float a, float b) { return a + (b - a) * along; };
            const Shape &from = segment.from, &to = segment.to;
            float progress = (elapsed + static_cast<float>(i) / rate) / total;
            float pitch = kStartPitchHz + (kEndPitchHz - kStartPitchHz) * progress;
            if (segment.stressed) pitch *= 1 + kStressRise * std::sin(std::numbers::pi_v<float> * along);
            phase += pitch * (1 + periodWander) / rate;
            if (phase >= 1) {
                phase -= 1;
                periodWander = kJitter * jitter.Next();
            }
            float flow = GlottalFlow(phase);
            float buzz = (flow - previousFlow) * rate / (kTwoPi * kStartPitchHz);
            previousFlow = flow;
            float n = noise.Next();
            float throat =
                buzz * voiceLevel.Next(mix(from.voice, to.voice)) + n * breathLevel.Next(mix(from.breath, to.breath));
            float mouth = f1.Next(throat, m1.Next(mix(from.f1, to.f1)), 70, rate);
            mouth = f2.Next(mouth, m2.Next(mix(from.f2, to.f2)), 100, rate);
            mouth = f3.Next(mouth, m3.Next(mix(from.f3, to.f3)), 160, rate);
            mouth = f4.Next(mouth, kTopFormantHz, 260, rate);
            float centre = hissCentre.Next(mix(from.hissHz, to.hissHz));
            float spread = hissSpread.Next(mix(from.hissWidth, to.hissWidth));
            hissLow.SetCutoff(centre + 0.5f * spread, rate);
            hissHigh.SetCutoff(std::max(centre - 0.5f * spread, 100.0f), rate);
            float band = hissHigh.HighPass(hissLow.LowPass(n));
            float gap = hissBand.Next(band, centre, spread, rate);
            float voice = mouth + (band + gap) * hissLevel.Next(mix(from.hiss, to.hiss));
            float heard = bandHigh2.HighPass(bandHigh.HighPass(bandLow2.LowPass(bandLow.LowPass(voice))));
            out[sample] = std::tanh(kIntercomDrive * heard);
        }
        elapsed += segment.seconds;
    }
    return out;
}

void Finish(std::vector<float>& sound, float rate) {
    float peak = 0;
    for (float s : sound) peak = std::max(peak, std::abs(s));
    if (peak <= 0) return;
    auto fade = static_cast<size_t>(kEdgeFade * rate);
    for (size_t i = 0; i < sound.size(); ++i) {
        float edge = 1;
        if (i < fade) edge = static_cast<float>(i) / static_cast<float>(fade);
        if (sound.size() - i <= fade) edge = static_cast<float>(sound.size() - 1 - i) / static_cast<float>(fade);
        sound[i] *= kLoudness / peak * edge;
    }
}

}  // namespace

std::vector<std::string> CallWords(std::string_view callName) {
    std::vector<std::string> words;
    for (char c : callName) {
        if (words.empty() || std::isupper(static_cast<unsigned char>(c))) words.emplace_back();
        words.back().push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return words;
}

std::vector<float> RenderCoDriverCall(std::string_view callName, int sampleRate) {
    std::vector<Segment> segments;
    for (const std::string& word : CallWords(callName)) {
        auto found = Words().find(word);
        if (found == Words().end() || !AppendWord(found->second, segments)) return {};
        segments.push_back({.seconds = kWordGap});
    }
    if (segments.empty()) return {};
    const auto rate = static_cast<float>(sampleRate);
    std::vector<float> sound = Speak(segments, rate);
    Finish(sound, rate);
    return sound;
}

std::vector<std::string_view> CoDriverVocabulary() {
    std::vector<std::string_view> words;
    for (const auto& [word, sounds] : Words()) words.push_back(word);
    return words;
}

}  // namespace content
