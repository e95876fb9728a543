/*
 * Checks that intents open through the current activity, that an action marked as unopenable
 * throws a Java exception, and that this mark ends with the runtime it was set in.
 */
#include <gtest/gtest.h>

#include "platform/android/ActivityBridge.h"
#include "platform/engine/Trace.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace engine::android;

constexpr const char* kWifi = "android.settings.WIFI_SETTINGS";

// The activity and the intent are locals, so they are released on return and also when
// StartActivity throws. The count of living Java objects relies on this.
void Open(const char* action) {
    const Activity activity = Activity::Current();
    const Intent intent(action);
    activity.StartActivity(intent);
}

TEST(ActivityBridge, IntentsOpenUnlessNothingCanAndEveryObjectIsReleased) {
    engine::Runtime world;
    engine::TraceCapture trace;
    EXPECT_NO_THROW(Open(kWifi));
    ActivityBridge::SetNothingOpens(kWifi, true);
    try {
        Open(kWifi);
        // Reached only if no exception was thrown, so a silent success fails the test.
        ADD_FAILURE() << "nothing can open it";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "android.content.ActivityNotFoundException");
        EXPECT_NE(std::string(e.what()).find(kWifi), std::string::npos);
    }
    EXPECT_EQ(JavaObject::Alive(), 0);
    EXPECT_NO_THROW(Open("android.settings.SETTINGS")) << "only that action";
    const auto records = trace.Of("android", "start-activity");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["opened"], true);
    EXPECT_EQ(records[1]["opened"], false);
    EXPECT_EQ(records[1]["action"], kWifi);
}

TEST(ActivityBridge, AFreshRunOfTheGameOpensEverythingAgain) {
    {
        engine::Runtime world;
        ActivityBridge::SetNothingOpens(kWifi, true);
    }
    // Built after the first runtime has been destroyed; the two must not overlap.
    engine::Runtime world;
    EXPECT_NO_THROW(Open(kWifi));
}

}  // namespace
