// The SDK settings file exchanged with .NET's BinaryFormatter under mono, both ways.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "sdk/GameUtils.h"
#include "sdk/SdkFiles.h"
#include "tests/platform/nrbf/MonoPeer.h"
#include "tests/sdk/SdkFixture.h"

namespace {

using Vostrel::GameUtils;
using Vostrel::VostrelGameConfig;

// The peer writes its own default record, so matching bytes pin both the encoding and the default
// values. A changed default in VostrelGameConfig fails here even if the format stays right.
TEST(SdkSettingsMono, DotNetsSettingsRecordIsReadAndOursMatchesItByteForByte) {
    const std::string mono = GUNSIM_MONO;
    const std::string exe = GUNSIM_USERDATA_PEER;
    // The check yields an empty text when the peer can be run; otherwise the test fails with that
    // text and is not skipped.
    ASSERT_EQ(peer::MissingPeer(mono, exe), "");
    peer::TempDir scratch;
    const std::string path = scratch / "settings.vostrel";
    const peer::Run run = peer::Mono(mono, exe, {"write-other", path}, scratch);
    // Checked before the file is read, so a failed peer shows its own error output and not a
    // confusing decode error.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto theirs = peer::ReadBytes(path);
    const auto decoded = Vostrel::SdkFiles::DecodeSettings(theirs);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded.value().notificationTitle, "We miss you, hero");
    EXPECT_EQ(decoded.value().notificationDesc, "Come back and fight!!");
    EXPECT_FALSE(decoded.value().isInternetConnectionRequired);
    EXPECT_EQ(Vostrel::SdkFiles::EncodeSettings(Vostrel::VostrelGameConfig{}), theirs);
}

// A named set of settings; the name goes into the trace, so a failure tells which record it came
// from.
struct Record {
    std::string name;
    VostrelGameConfig settings;
};

// Texts whose length prefix takes one, two and three bytes, texts whose bytes are not their letters,
// and the switch.
std::vector<Record> Records() {
    VostrelGameConfig prefixes;
    // The prefix carries seven bits of the length in each byte. 127 is the largest length that
    // fits in one byte, and 128 is the smallest that needs two.
    prefixes.notificationTitle = std::string(127, 'a');
    prefixes.notificationDesc = std::string(128, 'b');
    VostrelGameConfig longest;
    // 16,384 is 2 to the power of 14, the smallest length that needs three prefix bytes; 16,383
    // below is the largest that fits in two.
    longest.notificationTitle = std::string(16384, 'c');
    longest.notificationDesc = std::string(16383, 'd');
    VostrelGameConfig nonLatin;
    // Cyrillic, Chinese, Arabic and an emoji; and 64 letters of two bytes each.
    nonLatin.notificationTitle =
        "\xD0\x9C\xD1\x8B \xD1\x81\xD0\xBA\xD1\x83\xD1\x87\xD0\xB0\xD0\xB5\xD0\xBC, \xE8\x8B\xB1\xE9\x9B\x84 "
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xF0\x9F\x94\xAB";
    // The description starts out with a default text, so it is emptied before the letters are
    // appended.
    nonLatin.notificationDesc.clear();
    // Gives 64 letters but 128 bytes. A prefix counting letters would fit in one byte and one
    // counting bytes takes two, so the mistake would show.
    for (int i = 0; i < 64; ++i) nonLatin.notificationDesc += "\xC3\xA9";
    nonLatin.isInternetConnectionRequired = true;
    VostrelGameConfig required;
    required.isInternetConnectionRequired = true;
    return {{"as they start", VostrelGameConfig{}},
            {"texts of 127 and 128 bytes", prefixes},
            {"texts of 16,384 and 16,383 bytes", longest},
            {"non-Latin texts", nonLatin},
            {"a connection required", required}};
}

// The record as the .NET peer prints it: texts as hex of their UTF-8 bytes, the switch as 1 or 0.
std::string FieldsText(const VostrelGameConfig& settings) {
    // Hex keeps spaces, line breaks and non-ASCII bytes out of the line-based format. The leading
    // "x" leaves a visible value even for an empty text; "a" becomes "x61".
    const auto hex = [](const std::string& text) {
        static const char* kDigits = "0123456789abcdef";
        std::string out = "x";
        // Read as unsigned, since a byte such as 0xD0 could be negative as a plain char and index
        // before the digits. Here it gives "d" and then "0".
        for (const unsigned char c : text) {
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
        return out;
    };
    return "notificationTitle " + hex(settings.notificationTitle) + "\nnotificationDesc " +
           hex(settings.notificationDesc) + "\nisInternetConnectionRequired " +
           (settings.isInternetConnectionRequired ? "1" : "0") + "\n";
}

// Adds the .NET peer to the SDK fixture, so that the game's own load and save calls work on the
// same file as the peer.
class SdkSettingsMonoPeer : public sdk_test::Sdk {
  protected:
    const std::string mono_ = GUNSIM_MONO;
    const std::string exe_ = GUNSIM_USERDATA_PEER;
    peer::TempDir scratch_;  // the peer's own files, out of the data folder

    // A fatal failure in SetUp makes gtest skip the test body, so no test starts a peer that is
    // not there.
    void SetUp() override { ASSERT_EQ(peer::MissingPeer(mono_, exe_), ""); }
    peer::Run Peer(const std::vector<std::string>& args) { return peer::Mono(mono_, exe_, args, scratch_); }
    std::string SettingsPath() const { return data.File("settings.vostrel"); }
};

// The .NET side writes each record from its field text. Our encoder must produce the same bytes,
// and the game's loader must read the file without a warning.
TEST_F(SdkSettingsMonoPeer, DotNetWritesTheSameBytesAndWeReadThem) {
    for (const Record& record : Records()) {
        SCOPED_TRACE(record.name);
        const std::string fields = scratch_ / "fields.txt";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the peer opens it.
        std::ofstream(fields) << FieldsText(record.settings);
        const peer::Run run = Peer({"write-settings", fields, SettingsPath()});
        ASSERT_EQ(run.exitCode, 0) << run.errors;

        EXPECT_EQ(Vostrel::SdkFiles::EncodeSettings(record.settings), peer::ReadBytes(SettingsPath()));
        // Limits the warning count below to this record's load.
        log.Clear();
        const auto loaded = GameUtils::LoadSDKSettings();
        ASSERT_TRUE(loaded.has_value());
        // Comparing the printed form covers all three fields at once and shows texts as hex when
        // they differ.
        EXPECT_EQ(FieldsText(*loaded), FieldsText(record.settings));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }
}

// The opposite direction: the game saves through its normal path, and the peer prints the fields
// it read in the format of FieldsText.
TEST_F(SdkSettingsMonoPeer, DotNetReadsOurFile) {
    for (const Record& record : Records()) {
        SCOPED_TRACE(record.name);
        ASSERT_TRUE(GameUtils::SaveSDKSettings(record.settings));
        const std::string fields = scratch_ / "fields.txt";
        const peer::Run run = Peer({"read-settings", SettingsPath(), fields});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(peer::ReadText(fields), FieldsText(record.settings));
    }
}

}  // namespace
