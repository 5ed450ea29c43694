// Feeds arbitrary bytes to the save-file reader, as plaintext and as an encrypted file. Whatever the
// reader accepts must survive a write and a second read unchanged.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

#include "state/RC4.h"
#include "state/SaveFormat.h"

namespace {

bool sameRecord(const tessarine::GameData& a, const tessarine::GameData& b) {
  return a.level == b.level && a.moves == b.moves && a.rotations == b.rotations &&
         std::bit_cast<std::uint32_t>(a.time) == std::bit_cast<std::uint32_t>(b.time);
}

void checkAcceptedRecordRoundTrips(std::span<const std::uint8_t> plaintext) {
  const std::optional<tessarine::GameData> record = tessarine::deserializeGameData(plaintext);
  if (!record) return;
  const std::optional<tessarine::GameData> again = tessarine::deserializeGameData(tessarine::serializeGameData(*record));
  if (!again || !sameRecord(*again, *record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  checkAcceptedRecordRoundTrips(bytes);

  // As a load does it: decrypt, then read. Decrypting again must give the file back.
  constexpr std::string_view kPassPhrase = "fuzzing pass phrase";
  const auto plaintext = tessarine::RC4(kPassPhrase, bytes);
  if (!plaintext || plaintext->size() != size) std::abort();
  checkAcceptedRecordRoundTrips(*plaintext);
  const auto encrypted = tessarine::RC4(kPassPhrase, *plaintext);
  if (!encrypted || !std::equal(encrypted->begin(), encrypted->end(), bytes.begin(), bytes.end())) std::abort();
  return 0;
}
