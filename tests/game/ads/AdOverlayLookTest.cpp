// What the player sees of a video: a neutral placeholder whose bar fills as it
// plays; which network serves it is said in the log only.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "engine/core/Scene.h"
#include "engine/services/ads/AdOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace roomy_test {
namespace {

class AdOverlayLookTest : public AdsWorld {
protected:
    engine::GameObject* Part(const char* name) const {
        engine::GameObject* found = nullptr;
        engine::AdOverlay* overlay = engine::AdOverlay::Get();
        overlay->gameObject().scene()->ForEachObject([&](engine::GameObject& o) {
            if (o.name == name) found = &o;
        });
        return found;
    }
};

TEST_F(AdOverlayLookTest, APlaceholderNamesNoNetworkAndItsBarFillsWithTheVideo) {
    Load();
    ASSERT_TRUE(engine::AdOverlay::Play("IronSource", engine::AdKind::Rewarded, {}));
    engine::GameObject* title = Part("AdTitle");
    engine::GameObject* bar = Part("AdProgress");
    ASSERT_TRUE(title && bar);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Rewarded video");
    EXPECT_TRUE(Logged("Showing a rewarded video from IronSource"));
    auto* fill = bar->GetComponent<engine::RectTransform>();
    EXPECT_LT(fill->anchorMax.x, 0.1f);  // at most a frame of the half-second video
    float last = fill->anchorMax.x;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_GT(fill->anchorMax.x, last);
        last = fill->anchorMax.x;
    }
    Frames(60);
    EXPECT_NEAR(fill->anchorMax.x, 1.0f, 1e-6f);
    engine::AdOverlay::CloseVideo();
    // An interstitial says only that it is a video.
    ASSERT_TRUE(engine::AdOverlay::Play("Chartboost", engine::AdKind::Interstitial, {}));
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Video");
    EXPECT_TRUE(Logged("Showing a video from Chartboost"));
    engine::AdOverlay::CloseVideo();
}

}  // namespace
}  // namespace roomy_test
