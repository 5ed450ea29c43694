/*
 * Turns a vibration request into a call to the page, or into nothing when the answer stored at
 * construction was no.
 */
#include "platform/web/WebMotionAndVibration.h"

#include "platform/web/WebBridge.h"

namespace tessarine {

WebMotionAndVibration::WebMotionAndVibration() : reducesMotion_(tsr_motion_reduced() != 0), canVibrate_(tsr_can_vibrate() != 0) {}

void WebMotionAndVibration::vibrate(int milliseconds) {
  if (canVibrate_) tsr_vibrate(milliseconds);
}

}  // namespace tessarine
