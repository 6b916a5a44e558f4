// The local ads service answers later, as a remote one would, but never for a service that has been stopped.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/main_thread.h"
#include "packages/ads/local_mediation_manager.h"

namespace {

TEST(LocalMediationManager, ABannerShownAnswersLaterAndAServiceGoneMeanwhileAnswersNothing) {
    for (bool stopped : {false, true}) {
        ads::LocalAdsSettings settings;
        settings.banner_fill = true;
        auto service = std::make_unique<ads::LocalMediationManager>(settings);
        int impressions = 0, interstitials = 0;
        service->Banner().onImpression = [&](const ads::AdMetadata&) { ++impressions; };
        service->onImpression = [&](const ads::AdMetadata&) { ++interstitials; };
        service->Banner().SetActive(true);
        EXPECT_EQ(impressions, 0) << "not inside the call";
        if (stopped) service.reset();
        engine::MainThread::RunQueued();
        EXPECT_EQ(impressions, stopped ? 0 : 1) << "stopped " << stopped;
        EXPECT_EQ(interstitials, 0);
    }
}

}  // namespace
