#pragma once

#include <map>
#include <string>

#include "game/services/interstitial_source.h"
#include "game/shell/save/ads_records.h"

/// How often each trigger source has asked for an interstitial in this run, and the rule each source follows. The
/// counts are the run's session data, never saved; the rules are the save game's, which the remote configuration
/// fills, read anew at every call. Without the game's context (the services running alone) both are its own.
class InterstitialTriggerCounter {
public:
    struct TriggerConfig {
        bool CooldownEnabled = true;  ///< governed by the policy's countdown
        int Frequency = 0;            ///< with the countdown off: every n-th call shows; 0 or less never
    };

    /// `standalone`: the rules used when there is no save game.
    explicit InterstitialTriggerCounter(InterstitialTriggersData standalone = {});

    /// Counts one more call of `source` and returns its count in this run, from 1.
    int RecordCallAndGetCount(InterstitialSource source);
    /// The first rule naming `source`; a source without one is governed by the countdown.
    TriggerConfig GetTriggerConfig(InterstitialSource source) const;
    /// Calls of `source` so far in this run.
    int CallCount(InterstitialSource source) const;
    /// A new run: no calls counted yet.
    void Clear();

private:
    using Counts = std::map<std::string, int, std::less<>>;
    Counts& RunCounts();
    const Counts& RunCounts() const;

    InterstitialTriggersData standalone_;
    Counts ownCounts_;
};
