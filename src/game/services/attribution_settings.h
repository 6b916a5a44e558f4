#pragma once

#include <string>

#include "engine/storage/record.h"

/// How attribution is set up for this app; shipped in the settings, keys empty until the app's account gives them.
struct AttributionSettings {
    static constexpr const char* kPath = "settings/attribution.json";

    std::string androidKey;                     ///< the attribution account's app key for Android builds
    std::string iOSKey;                         ///< the same for iOS builds
    bool limitUserTracking = false;             ///< consent comes from the consent platform instead of opting in
    bool isIrldEnabled = false;                 ///< forward each ad impression's revenue once initialised
    bool isSecondMediationIrldEnabled = false;  ///< the same for a second ads service; this game has none
    bool isThirdMediationIrldEnabled = false;   ///< and a third
    bool sendIOSValidationIapInfo = false;      ///< iOS only
    bool isSkadEnabled = false;                 ///< iOS only
    bool sendAttributionInfo = false;           ///< after initialisation, fetch and forward the attribution information
    bool sendInstallerName = false;             ///< after initialisation, report the store that installed the app
    bool autoInitAttribution = false;           ///< carried for the start-up, which decides itself
    int appStoreType = 0;                       ///< the store the app is distributed through
    bool IsConsentRequired = false;

    void Fields(engine::Record& r) {
        r("androidKey", androidKey);
        r("iOSKey", iOSKey);
        r("limitUserTracking", limitUserTracking);
        r("isIrldEnabled", isIrldEnabled);
        r("isSecondMediationIrldEnabled", isSecondMediationIrldEnabled);
        r("isThirdMediationIrldEnabled", isThirdMediationIrldEnabled);
        r("sendIOSValidationIapInfo", sendIOSValidationIapInfo);
        r("isSkadEnabled", isSkadEnabled);
        r("sendAttributionInfo", sendAttributionInfo);
        r("sendInstallerName", sendInstallerName);
        r("autoInitAttribution", autoInitAttribution);
        r("appStoreType", appStoreType);
        r("IsConsentRequired", IsConsentRequired);
    }
};
