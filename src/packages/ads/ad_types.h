#pragma once

#include <string>
#include <string_view>

namespace ads {

/// Ad formats, numbered as the ads service numbers them; the names appear in log lines and stored keys.
enum class AdType : int { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };

enum class BannerPosition : int {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCenter = 3,
    BottomLeft = 4,
    BottomRight = 5,
    MiddleCenter = 6,
    MiddleLeft = 7,
    MiddleRight = 8,
    Undefined = 9
};

/// Banner sizes: 0 is "none chosen"; 1 is the standard strip.
enum class BannerSize : int { None = 0, Standard = 1 };

std::string_view AdTypeName(AdType type);

/// What served one impression.
struct AdMetadata {
    AdType type = AdType::Banner;
    std::string network;
    std::string creativeIdentifier;
    double revenue = 0;  ///< US dollars the impression earned
};

}  // namespace ads
