/*
 * Checks getMd5Hash against known digests, then checks which source generateDeviceUniqueIdentifier
 * hashes. The fixture gives a fake device an Android id and an address file in a temporary folder;
 * each test then sets the telephony answer and compares the result with the digest of the expected
 * source. A telephony identifier comes first, then the Android id or the address file, depending
 * on the boolean argument: true selects the old variant, false the new one.
 */
#include "state/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/storage/FileSystem.h"
#include "state/Md5.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

TEST(Md5, GivesTheKnownDigests) {
  EXPECT_EQ(getMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // This digest begins with 0, so a hex conversion that drops leading zeros fails here.
  EXPECT_EQ(getMd5Hash("a"), "0cc175b9c0f1b6a831c399e269772661");
  EXPECT_EQ(getMd5Hash("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  // The same 32 zeros stand in for an address file that cannot be read.
  EXPECT_EQ(getMd5Hash("00000000000000000000000000000000"), "cd9e459ea708a948d5c2f5a6ca8838cf");
}

TEST(Md5, EmptyInputGivesTheEmptyString) { EXPECT_EQ(getMd5Hash(""), ""); }

TEST(Md5, IsAlways32LowerCaseHexDigits) {
  for (const char* input : {"x", "0123456789ab", "a much longer identifier that spans more than one MD5 block of sixty-four bytes"}) {
    const std::string digest = getMd5Hash(input);
    EXPECT_EQ(digest.size(), 32U) << input;
    EXPECT_TRUE(std::all_of(digest.begin(), digest.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        << digest;
  }
}

// A phone whose every answer the test chooses.
class FakeDevice final : public DeviceFacilities {
 public:
  // The overrides read these fields at each call, so a test can change an answer between two
  // identifiers.
  TelephonyAnswer telephony;
  std::optional<std::string> androidId;
  std::string addressPath;

  TelephonyAnswer telephonyDeviceId() override { return telephony; }
  std::optional<std::string> secureAndroidId() override { return androidId; }
  std::string wirelessAddressPath() const override { return addressPath; }
};

class DeviceIdentifierTest : public ::testing::Test {
 protected:
  DeviceIdentifierTest() {
    device.androidId = "9774d56d682e549c";
    device.addressPath = dir.file("address");
    // A fatal ASSERT cannot be used in a constructor, so a failed write is only recorded here.
    EXPECT_TRUE(files::writeAtomically(device.addressPath, std::string_view("02:00:5e:10:00:01\n")));
  }

  testsupport::TempDir dir;
  FakeDevice device;
  const std::string androidIdDigest = getMd5Hash("9774d56d682e549c");
  // The address as hashed: "02:00:5e:10:00:01\n" without its colons and line end.
  const std::string addressDigest = getMd5Hash("02005e100001");
};

TEST_F(DeviceIdentifierTest, WhenTheTelephonyCallFailsOnlyTheNewVariantUsesTheAndroidId) {
  device.telephony = {.failed = true, .identifier = std::nullopt};
  EXPECT_EQ(generateDeviceUniqueIdentifier(false, device), androidIdDigest);
  // The old variant goes straight to the address file after a failed call, although an Android id
  // is set.
  EXPECT_EQ(generateDeviceUniqueIdentifier(true, device), addressDigest);
}

TEST_F(DeviceIdentifierTest, WhenTheTelephonyIdentifierIsEmptyOnlyTheOldVariantUsesTheAndroidId) {
  // A null identifier and an empty one must count alike as no answer.
  for (const std::optional<std::string>& nothing : {std::optional<std::string>(), std::optional<std::string>("")}) {
    device.telephony = {.failed = false, .identifier = nothing};
    EXPECT_EQ(generateDeviceUniqueIdentifier(true, device), androidIdDigest);
    EXPECT_EQ(generateDeviceUniqueIdentifier(false, device), addressDigest);
  }
}

TEST_F(DeviceIdentifierTest, ATelephonyIdentifierIsUsedByBothVariants) {
  device.telephony = {.failed = false, .identifier = "358240051111110"};
  EXPECT_EQ(generateDeviceUniqueIdentifier(true, device), getMd5Hash("358240051111110"));
  EXPECT_EQ(generateDeviceUniqueIdentifier(false, device), getMd5Hash("358240051111110"));
}

TEST_F(DeviceIdentifierTest, AnEmptyOrNullAndroidIdFallsBackToTheAddress) {
  // A failed call with the new variant is a combination that consults the Android id, so the
  // fallback behind it is reached.
  device.telephony = {.failed = true, .identifier = std::nullopt};
  for (const std::optional<std::string>& nothing : {std::optional<std::string>(), std::optional<std::string>("")}) {
    device.androidId = nothing;
    EXPECT_EQ(generateDeviceUniqueIdentifier(false, device), addressDigest);
  }
}

TEST_F(DeviceIdentifierTest, TheAddressIsTheFirstLineWithoutColons) {
  // With a failed call the old variant skips the Android id, so the file content alone decides the
  // result.
  device.telephony = {.failed = true, .identifier = std::nullopt};
  for (const char* content : {"02:00:5e:10:00:01", "02:00:5e:10:00:01\r\nsecond line", "02:00:5e:10:00:01\rsecond"}) {
    ASSERT_TRUE(files::writeAtomically(device.addressPath, std::string_view(content)));
    EXPECT_EQ(generateDeviceUniqueIdentifier(true, device), addressDigest) << content;
  }
}

TEST_F(DeviceIdentifierTest, AnUnreadableAddressFileGives32Zeros) {
  device.telephony = {.failed = true, .identifier = std::nullopt};
  // The zeros are hashed like an address, so the identifier is their digest and not the zeros
  // themselves.
  const std::string zerosDigest = getMd5Hash("00000000000000000000000000000000");
  device.addressPath = dir.file("no such file");
  EXPECT_EQ(generateDeviceUniqueIdentifier(true, device), zerosDigest);
  device.addressPath = dir.path();  // a folder cannot be read as text
  EXPECT_EQ(generateDeviceUniqueIdentifier(true, device), zerosDigest);
}

TEST_F(DeviceIdentifierTest, AnAddressOfOnlyColonsGivesTheEmptyIdentifier) {
  device.telephony = {.failed = true, .identifier = std::nullopt};
  // A readable file with nothing on its first line differs from an unreadable one: no zeros are
  // substituted. In the last case the address on the second line is ignored.
  for (const char* content : {"", ":::::\n", "\n02:00:5e:10:00:01"}) {
    ASSERT_TRUE(files::writeAtomically(device.addressPath, std::string_view(content)));
    EXPECT_EQ(generateDeviceUniqueIdentifier(true, device), "") << content;
  }
}

TEST(DesktopDeviceFacilities, AnswersAsAPhoneWithoutTelephony) {
  testsupport::TempDir dir;
  const std::string path = dir.file("address");
  ASSERT_TRUE(files::writeAtomically(path, std::string_view("aa:bb:cc:dd:ee:ff\n")));
  DesktopDeviceFacilities desktop(path);
  EXPECT_TRUE(desktop.telephonyDeviceId().failed);
  // The "?" would show up for a null answer, so this also proves that the answer is present but
  // empty.
  EXPECT_EQ(desktop.secureAndroidId().value_or("?"), "");
  EXPECT_EQ(desktop.wirelessAddressPath(), path);
  // Both variants end at the address file.
  EXPECT_EQ(generateDeviceUniqueIdentifier(false, desktop), getMd5Hash("aabbccddeeff"));
  EXPECT_EQ(generateDeviceUniqueIdentifier(true, desktop), getMd5Hash("aabbccddeeff"));
  // Only the default path is compared; no address is read from it.
  EXPECT_EQ(DesktopDeviceFacilities().wirelessAddressPath(), "/sys/class/net/wlan0/address");
}

}  // namespace
}  // namespace tessarine
