#pragma once

// The co-driver's voice: each pace note spoken by a small formant synthesiser (a buzzing throat shaped by the
// resonances of the mouth, hiss and bursts for the consonants), heard through the helmets' intercom.

#include <string>
#include <string_view>
#include <vector>

namespace content {

/// The words of a call's name: "intoFiveLeft" reads "into five left".
std::vector<std::string> CallWords(std::string_view callName);

/// The call spoken, mono, its peak at a fixed loudness; empty for words the voice does not know.
std::vector<float> RenderCoDriverCall(std::string_view callName, int sampleRate);

/// Every word the voice can say.
std::vector<std::string_view> CoDriverVocabulary();

}  // namespace content
