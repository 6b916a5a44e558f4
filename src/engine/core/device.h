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
/// The processor's clock in megahertz as the system reports it now; 0 where it does not say.
int ProcessorFrequencyMhz();
/// The system's name and release ("Linux 6.1.0-18-amd64").
std::string OperatingSystem();
/// The system's language as a two-letter code ("en", "ru"), from the locale settings; "en" when unknown.
std::string Language();
/// How the machine reaches the network, in the order phones report it.
enum class NetworkReachability { NotReachable = 0, CarrierDataNetwork = 1, LocalAreaNetwork = 2 };

/// The game is built as a phone game: this desktop build reports itself as mobile, not an editor, and online.
inline bool IsMobile() { return true; }
inline bool IsEditor() { return false; }
/// The phone system the game takes its platform settings for: Android's, never iOS's.
inline bool IsIos() { return false; }
/// This desktop build reports a local network unless a test says otherwise.
NetworkReachability Reachability();
void SetReachability(NetworkReachability reachability);
inline bool NetworkReachable() { return Reachability() != NetworkReachability::NotReachable; }
}  // namespace Device

}  // namespace engine
