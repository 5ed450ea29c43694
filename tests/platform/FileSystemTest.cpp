#include "platform/storage/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace tessarine {
namespace {

using files::WriteStage;

TEST(FileSystem, JoinUsesASlash) { EXPECT_EQ(files::join("/data", "easy.dat"), "/data/easy.dat"); }

TEST(FileSystem, WritesAndReadsBack) {
  testsupport::TempDir dir;
  const std::string path = dir.file("a.bin");
  const files::Bytes bytes = {0, 1, 2, 255};
  ASSERT_TRUE(files::writeAtomically(path, bytes));
  EXPECT_EQ(files::readAll(path), bytes);
  ASSERT_TRUE(files::writeAtomically(path, std::string_view("replaced")));
  EXPECT_EQ(files::readText(path), "replaced");
}

TEST(FileSystem, MissingFileReadsAsNothing) {
  testsupport::TempDir dir;
  EXPECT_FALSE(files::readAll(dir.file("missing")).has_value());
  EXPECT_FALSE(files::exists(dir.file("missing")));
}

// A write that dies at any stage must leave the previous content and no stray temporary file.
TEST(FileSystem, FailedWriteKeepsThePreviousFile) {
  for (WriteStage stage : {WriteStage::Create, WriteStage::Write, WriteStage::Flush, WriteStage::Rename}) {
    testsupport::TempDir dir;
    const std::string path = dir.file("progress.dat");
    ASSERT_TRUE(files::writeAtomically(path, std::string_view("old progress")));
    files::testing::failWritesAt(stage);
    std::string error;
    EXPECT_FALSE(files::writeAtomically(path, std::string_view("new progress"), &error));
    files::testing::failWritesAt(std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(files::readText(path), "old progress");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
  }
}

TEST(FileSystem, WriteIntoAMissingFolderFailsCleanly) {
  testsupport::TempDir dir;
  std::string error;
  EXPECT_FALSE(files::writeAtomically(dir.file("no/such/folder/file"), std::string_view("x"), &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
}

TEST(FileSystem, CreatesNestedDirectories) {
  testsupport::TempDir dir;
  EXPECT_TRUE(files::createDirectories(dir.file("a/b/c")));
  EXPECT_TRUE(files::isDirectory(dir.file("a/b/c")));
}

}  // namespace
}  // namespace tessarine
