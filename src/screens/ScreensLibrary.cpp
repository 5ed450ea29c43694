// Keeps the screens library non-empty while its first components are being written.
namespace tessarine {
void screensLibraryAnchor() {}
}  // namespace tessarine
