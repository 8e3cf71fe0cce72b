/*
 * Tests that loadMainSettings fills the [QZR] section of Korvala.ini with each key it lacks at its
 * default, keeps keys already there whatever their case or value, and leaves other sections alone.
 * Each test runs in its own ScratchFolder, so the file holds only what the test wrote, or is
 * absent. The two local helpers read the file through the Windows profile API, while the later
 * tests also read it through kvl::IniProfile and the typed option readers. Between them they check
 * key count, order, values and what the readers make of odd values.
 */
#include <windows.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/entry/main_settings.h"
#include "plugin/foundation/settings/ini_profile.h"
#include "plugin/foundation/settings/settings_catalogue.h"
#include "plugin/foundation/settings/settings_defaults.h"
#include "plugin/foundation/settings/settings_readers.h"
#include "tests/support/scratch_folder.h"

using kvl::testing::ScratchFolder;

namespace {

// Returns the raw text of one [QZR] key, or "<missing>" when the key is absent; the profile API
// matches key names without regard to case, and values longer than 255 characters come back cut
// short.
std::string value(const char* key) {
  char buffer[256] = {};
  const std::string ini = kvl::testing::currentDirectory() + "\\Korvala.ini";
  GetPrivateProfileStringA("QZR", key, "<missing>", buffer, sizeof buffer, ini.c_str());
  return buffer;
}

int keyCount() {
  char buffer[16384] = {};
  const std::string ini = kvl::testing::currentDirectory() + "\\Korvala.ini";
  // With a null key name the API fills the buffer with every key name of the section, each ending
  // in a null, and returns the length without the final extra null, so counting nulls in the first
  // n characters gives the key count.
  const DWORD n = GetPrivateProfileStringA("QZR", nullptr, "", buffer, sizeof buffer, ini.c_str());
  int count = 0;
  for (DWORD i = 0; i < n; ++i) {
    if (buffer[i] == '\0') ++count;
  }
  return count;
}

}  // namespace

TEST(MainSettings, EmptyIniGetsEveryKeyWithItsDefault) {
  // Three starting points: no file at all, an empty [QZR] section, and a file with only another
  // section; each must end with the same 45 keys.
  for (const char* initial : {"", "[QZR]\r\n", "[Settings]\r\nfullscreen=1\r\n"}) {
    SCOPED_TRACE(initial);
    ScratchFolder scratch;
    // An empty initial text means no file is written, so loadMainSettings has to create it.
    if (*initial) kvl::testing::writeWholeFile("Korvala.ini", initial);
    kvl::loadMainSettings();
    // 18 main keys plus 27 force-feedback keys: the three surface sensitivities and the per-car
    // keys that follow them.
    EXPECT_EQ(keyCount(), 18 + 27);
    struct Expect {
      const char* key;
      const char* value;
    } expected[] = {
        {"fullscreenWindow", "1"}, {"fixAspectRatio", "1"}, {"fixVSync", "1"}, {"vSyncActive", "1"},
        {"headGasketDurability", "1"}, {"centerMenu", "1"}, {"highQualityCubicEnvironmentMaps", "1"},
        {"telemetryRecording", "0"}, {"telemetryTics", "5"}, {"tarmacSkidSoundThreshold", "100"},
        {"skidSoundThreshold", "100"}, {"gearChangeIndicatorDeltaRPM", "200"}, {"udpTelemetry", "0"},
        {"udpTelemetryEndpoints", "127.0.0.1:6776"}, {"inputRate", "1000"}, {"ffbRate", "1000"},
        {"ForceFeedbackSensitivityGravel", "100"}, {"ForceFeedbackSensitivityTarmac", "100"},
        {"ForceFeedbackSensitivitySnow", "100"}, {"ForceFeedbackSensitivityGravel_Car0", "0"},
        {"ForceFeedbackSensitivitySnow_Car7", "0"},
    };
    for (const auto& e : expected) EXPECT_EQ(value(e.key), e.value) << e.key;
    // Only presence is checked here; the write-back test below pins both dead-zone values to "0".
    EXPECT_NE(value("ffbDeadZone"), "<missing>");
    EXPECT_NE(value("ffbDeadZoneThreshold"), "<missing>");
  }
}

// Keys already present keep their text even in another case or with a non-numeric value, and the
// count stays 45, so an upper-case key counts as the key it matches and gets no duplicate.
TEST(MainSettings, PresentKeysAreNeverRewritten) {
  ScratchFolder scratch;
  kvl::testing::writeWholeFile("Korvala.ini",
                          "[QZR]\r\nFULLSCREENWINDOW=0\r\ntelemetryTics=often\r\nforcefeedbacksensitivitysnow=40\r\n");
  kvl::loadMainSettings();
  EXPECT_EQ(value("fullscreenWindow"), "0");
  EXPECT_EQ(value("telemetryTics"), "often");
  EXPECT_EQ(value("ForceFeedbackSensitivitySnow"), "40");
  EXPECT_EQ(value("fixVSync"), "1");
  EXPECT_EQ(keyCount(), 18 + 27);
}

// Every main key of [QZR] in its order, then the 27 force-feedback keys; [Settings] untouched.
TEST(MainSettings, WriteBackFillsAnEmptySectionInOrder) {
  kvl::testing::ScratchFolder scratch;
  kvl::testing::writeWholeFile("Korvala.ini", "[Settings]\r\nXRes=1920\r\n");
  kvl::loadMainSettings();

  std::deque<std::string> keys;
  // The relative name resolves in the scratch folder; keys() fills the deque in file order, which
  // lets the loop below check order by index.
  const kvl::IniProfile korvala("Korvala.ini");
  korvala.keys("QZR", keys);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"fullscreenWindow", "1"},
      {"fixAspectRatio", "1"},
      {"fixVSync", "1"},
      {"vSyncActive", "1"},
      {"headGasketDurability", "1"},
      {"centerMenu", "1"},
      {"ffbDeadZone", "0"},
      {"ffbDeadZoneThreshold", "0"},
      {"highQualityCubicEnvironmentMaps", "1"},
      {"telemetryRecording", "0"},
      {"telemetryTics", "5"},
      {"tarmacSkidSoundThreshold", "100"},
      {"skidSoundThreshold", "100"},
      {"gearChangeIndicatorDeltaRPM", "200"},
      {"udpTelemetry", "0"},
      {"udpTelemetryEndpoints", "127.0.0.1:6776"},
      {"inputRate", "1000"},
      {"ffbRate", "1000"},
      {"ForceFeedbackSensitivityGravel", "100"},
      {"ForceFeedbackSensitivityTarmac", "100"},
      {"ForceFeedbackSensitivitySnow", "100"},
  };
  ASSERT_EQ(keys.size(), 18u + 27u);
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(keys[n], expected[n].first);
    EXPECT_EQ(korvala.get("QZR", expected[n].first, "<none>"), expected[n].second) << expected[n].first;
  }
  // Indices 21 to 44 hold the 24 per-car keys, from Gravel_Car0 to Snow_Car7.
  EXPECT_EQ(keys[21], "ForceFeedbackSensitivityGravel_Car0");
  EXPECT_EQ(keys[44], "ForceFeedbackSensitivitySnow_Car7");
  for (std::size_t n = 21; n < keys.size(); ++n) EXPECT_EQ(korvala.get("QZR", keys[n], "<none>"), "0") << keys[n];

  std::deque<std::string> settings;
  korvala.keys("Settings", settings);
  // The other section keeps exactly its single key and value.
  EXPECT_EQ(settings, std::deque<std::string>{"XRes"});
  EXPECT_EQ(korvala.get("Settings", "XRes", ""), "1920");
}

TEST(MainSettings, WriteBackKeepsPresentKeysWhateverTheirCaseOrValue) {
  kvl::testing::ScratchFolder scratch;
  kvl::testing::writeWholeFile("Korvala.ini", "[QZR]\r\nFULLSCREENWINDOW=0\r\ngearChangeIndicatorDeltaRPM=abc\r\nffbRate=5000\r\n");
  kvl::loadMainSettings();
  const kvl::IniProfile korvala("Korvala.ini");
  EXPECT_EQ(korvala.get("QZR", "fullscreenWindow", ""), "0");
  EXPECT_EQ(korvala.get("QZR", "gearChangeIndicatorDeltaRPM", ""), "abc");
  // The unreadable "abc" reads as 0, not as the default passed to the option.
  EXPECT_EQ(kvl::GearChangeIndicatorDeltaRpmOption(kvl::defaults::gearChangeIndicatorDeltaRpm).read(), 0);
  // The kept "0" reads as false although the written default is "1".
  EXPECT_FALSE(kvl::FullscreenWindowOption(kvl::defaults::fullscreenWindow).read());
  // The stored 5000 reads back as 1000, the value the write-back uses for ffbRate.
  EXPECT_EQ(kvl::readForceFeedbackRate(), 1000);
  std::deque<std::string> keys;
  korvala.keys("QZR", keys);
  EXPECT_EQ(keys.size(), 18u + 27u);
  // The present key keeps its upper-case spelling and its first place; missing keys are only added
  // after it.
  EXPECT_EQ(keys.front(), "FULLSCREENWINDOW");
}
