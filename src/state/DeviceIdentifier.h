#pragma once

#include <string>

#include "state/DeviceFacilities.h"

namespace tessarine {

// The identifier under which releases before 1.0.6 encrypted the save files, in the two variants
// they used: the MD5 text (32 lower-case hexadecimal digits) of the telephony identifier, the secure
// setting "ANDROID_ID" or the wireless hardware address, whichever the variant settles on.
//
// The variants differ only in when the secure setting replaces the telephony identifier: with
// `oldBehavior` false when the telephony call failed, with `oldBehavior` true when it succeeded but
// gave nothing. Whatever is still empty after that falls back to the first line of the address file
// with its colons removed, or to 32 zeros when the file cannot be read. An empty result (the address
// line was empty or only colons) opens no save file.
std::string generateDeviceUniqueIdentifier(bool oldBehavior, DeviceFacilities& device);

}  // namespace tessarine
