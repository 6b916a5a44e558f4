/*
 * Maps each ad format to a fixed name.
 */
#include "packages/ads/ad_types.h"

namespace ads {

std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Rewarded:
            return "Rewarded";
        case AdType::AppOpen:
            return "AppOpen";
    }
    // Reached by a number cast to the enum that matches no format.
    return "Unknown";
}

}  // namespace ads
