// The SDK settings file exchanged with .NET's BinaryFormatter under mono.
#include <gtest/gtest.h>

#include "sdk/SdkFiles.h"
#include "tests/platform/nrbf/MonoPeer.h"

namespace {

TEST(SdkSettingsMono, DotNetsSettingsRecordIsReadAndOursMatchesItByteForByte) {
    const std::string mono = GUNSIM_MONO;
    const std::string exe = GUNSIM_USERDATA_PEER;
    ASSERT_EQ(peer::MissingPeer(mono, exe), "");
    peer::TempDir scratch;
    const std::string path = scratch / "settings.vostrel";
    const peer::Run run = peer::Mono(mono, exe, {"write-other", path}, scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto theirs = peer::ReadBytes(path);
    const auto decoded = Vostrel::SdkFiles::DecodeSettings(theirs);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded.value().notificationTitle, "We miss you, hero");
    EXPECT_EQ(decoded.value().notificationDesc, "Come back and fight!!");
    EXPECT_FALSE(decoded.value().isInternetConnectionRequired);
    EXPECT_EQ(Vostrel::SdkFiles::EncodeSettings(Vostrel::VostrelGameConfig{}), theirs);
}

}  // namespace
