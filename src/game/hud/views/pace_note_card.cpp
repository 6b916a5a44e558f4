/*
 * Each frame adds unscaled time to the card's age, derives its alpha from that and destroys the
 * owner at the end.
 */
#include "game/hud/views/pace_note_card.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

float paceNoteCard::AlphaAt(float elapsed) const {
    float in = fadeSeconds > 0 ? elapsed / fadeSeconds : 1;
    float out = fadeSeconds > 0 ? (fadeSeconds + showSeconds + fadeSeconds - elapsed) / fadeSeconds : 1;
    // At the defaults, 0.2 s gives in = 0.5 and out = 7, so the strength is 0.5.
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

void paceNoteCard::OnStart() { newest = this; }

void paceNoteCard::OnFrame() {
    elapsed_ += engine::Time::UnscaledDelta();
    // Overtaken: straight on to fading out, from however strong it is now.
    float fadeOutFrom = fadeSeconds + showSeconds;
    // A card at strength 0.5 jumps to 2.6 + 0.4 * 0.5 = 2.8 s, where the fade-out also gives 0.5,
    // so nothing flickers.
    if (newest.Get() != this && elapsed_ < fadeOutFrom) elapsed_ = fadeOutFrom + fadeSeconds * (1 - AlphaAt(elapsed_));
    if (engine::CanvasGroup* fade = group.Get()) fade->alpha = AlphaAt(elapsed_);
    if (elapsed_ >= 2 * fadeSeconds + showSeconds) engine::Destroy(Owner());
}
