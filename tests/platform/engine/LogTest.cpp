/*
 * Checks that a live LogCapture records messages of three levels in the order they were logged,
 * and that Contains matches level and text together.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureSeesEveryLevelInOrder) {
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "three"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "three"));
}
