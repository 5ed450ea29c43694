#pragma once

namespace tessarine {

// What the system says about motion on screen, and the device's vibration motor. The settings take
// their defaults from here: less motion where the system asks for it, vibration on where there is a
// motor to vibrate.
class MotionAndVibration {
 public:
  virtual ~MotionAndVibration() = default;
  // The player asked the system for less motion (a browser's prefers-reduced-motion, GTK's animations
  // switched off).
  virtual bool systemReducesMotion() const = 0;
  // The device has a motor that the game may use (a phone); where it has none, vibrate does nothing.
  virtual bool canVibrate() const = 0;
  virtual void vibrate(int milliseconds) = 0;
};

// A device without a motor, whose system says nothing about motion.
class StillDevice : public MotionAndVibration {
 public:
  bool systemReducesMotion() const override { return false; }
  bool canVibrate() const override { return false; }
  void vibrate(int /*milliseconds*/) override {}
};

}  // namespace tessarine
