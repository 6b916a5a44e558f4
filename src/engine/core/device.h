#pragma once

#include <string>

namespace engine {

/// Facts about the machine the game runs on.
namespace Device {
int SystemMemoryMb();
int PointerBits();
int ProcessorCount();
std::string Model();
/// The processor's model name; "Unknown" where the system does not say.
std::string ProcessorType();
/// The system's language as a two-letter code ("en", "ru"), from the locale settings; "en" when unknown.
std::string Language();
/// The game is built as a phone game: this desktop build reports itself as mobile, not an editor, and online.
inline bool IsMobile() { return true; }
inline bool IsEditor() { return false; }
/// The phone system the game takes its platform settings for: Android's, never iOS's.
inline bool IsIos() { return false; }
inline bool NetworkReachable() { return true; }
}  // namespace Device

}  // namespace engine
