#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessarine {

// A request for the bytes behind an address ("file://" + path, or a plain path). The runtime starts
// it and completes it on a later frame, so a routine can wait for it with untilDone.
class WebRequest {
 public:
  explicit WebRequest(std::string address) : address_(std::move(address)) {}

  const std::string& address() const { return address_; }
  bool done() const { return done_; }
  bool succeeded() const { return done_ && error_.empty(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  const std::string& error() const { return error_; }

  // Called by the runtime when the request completes.
  void complete(std::vector<std::uint8_t> bytes) {
    bytes_ = std::move(bytes);
    done_ = true;
  }
  void fail(std::string error) {
    error_ = std::move(error);
    done_ = true;
  }

 private:
  std::string address_;
  std::vector<std::uint8_t> bytes_;
  std::string error_;
  bool done_ = false;
};

}  // namespace tessarine
