/*
 * Loads pictures through Sprite::LoadFromDirectory from a real folder on disk and checks what
 * comes back. A load that should succeed is checked by size or pixels; one that should fail must
 * return null and add exactly one error to the log. The log is shared, so those tests note the
 * next sequence number before the call and count from there. The fixture rebuilds the folder for
 * each test, which leaves a test free to overwrite, cut or patch the files.
 */
#include "engine/render/Sprite.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/PngEncoder.h"
#include "tests/support/ScratchDir.h"

namespace roomy_test {
namespace {

using engine::Log;
using engine::Sprite;
namespace fs = std::filesystem;

// A data folder holding one 3 x 2 picture, and a picture beside the folder.
class SpriteFromDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The refusals log errors on purpose; TearDown turns the echo back on for the tests that
        // follow.
        Log::SetEcho(false);
        root_ = ScratchDirFor("roomy_sprite_");
        fs::remove_all(root_);
        fs::create_directories(data() / "rooms");
        engine::Image image(3, 2, engine::Image::Format::RGBA32);
        // The far corner of the 3 x 2 picture, so a flipped or shifted read would find another
        // colour there.
        image.SetPixel(2, 1, {200, 40, 10, 128});
        ASSERT_TRUE(engine::WritePngFile(image, data() / "rooms" / "room1.png"));
        ASSERT_TRUE(engine::WritePngFile(image, root_ / "data2.png"));
        // As text, the path of data2 begins with the path of data, so a plain prefix comparison
        // would take it for a part of the folder.
        fs::create_directories(root_ / "data2");
        ASSERT_TRUE(engine::WritePngFile(image, root_ / "data2" / "room1.png"));
    }
    void TearDown() override {
        fs::remove_all(root_);
        Log::SetEcho(true);
    }
    fs::path data() const { return root_ / "data"; }
    fs::path root_;
};

TEST_F(SpriteFromDirectoryTest, ReadsAPictureInsideTheFolderAfresh) {
    auto sprite = Sprite::LoadFromDirectory(data() / "rooms" / "room1.png", data());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 3);
    EXPECT_EQ(sprite->height(), 2);
    const engine::Rgba px = sprite->image()->GetPixel(2, 1);
    EXPECT_EQ(px.r, 200);
    EXPECT_EQ(px.a, 128);

    // Written again while the game runs: the next load shows the new picture.
    ASSERT_TRUE(
        engine::WritePngFile(engine::Image(5, 4, engine::Image::Format::RGB24), data() / "rooms" / "room1.png"));
    // The second picture differs in size, so a sprite remembered from the first load would still
    // say 3.
    auto again = Sprite::LoadFromDirectory(data() / "rooms" / "room1.png", data());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), 5);
}

TEST_F(SpriteFromDirectoryTest, RefusesPathsOutsideTheFolder) {
    // data2.png and data2/room1.png are valid pictures: a null for them comes from where they lie,
    // not from a failed read.
    fs::create_directory_symlink(root_ / "data2", data() / "link");
    const fs::path cases[] = {
        fs::path("rooms") / "room1.png",                          // relative
        data() / ".." / "data2.png",                              // steps out
        root_ / "data2" / "room1.png",                            // a sibling sharing the name's start
        data() / "link" / "room1.png",                            // a link leading out
        data(),                                                   // the folder itself
    };
    for (const fs::path& file : cases) {
        const std::size_t since = Log::NextSequence();
        EXPECT_EQ(Sprite::LoadFromDirectory(file, data()), nullptr) << file;
        EXPECT_EQ(Log::CountErrors(since), 1u) << file;
    }
}

TEST_F(SpriteFromDirectoryTest, AMissingOrBrokenFileIsOneErrorLine) {
    fs::path broken = data() / "rooms" / "room2.png";
    { std::ofstream(broken) << "not a png"; }
    fs::path cut = data() / "rooms" / "room3.png";
    fs::copy_file(data() / "rooms" / "room1.png", cut);
    // The signature takes 8 bytes and the IHDR chunk 25, so a cut at 40 falls 7 bytes into the
    // next chunk: the size can be read, the pixels cannot.
    fs::resize_file(cut, 40);  // the signature and the header, then nothing
    for (const fs::path& file : {data() / "rooms" / "room9.png", broken, cut}) {
        const std::size_t since = Log::NextSequence();
        EXPECT_EQ(Sprite::LoadFromDirectory(file, data()), nullptr) << file;
        EXPECT_EQ(Log::CountErrors(since), 1u) << file;
    }
}

// A small file can claim a huge picture: the claim is read before any decoding.
TEST_F(SpriteFromDirectoryTest, APictureLargerThanAnyTextureIsRefusedUnread) {
    const fs::path file = data() / "rooms" / "room1.png";
    std::fstream png(file, std::ios::in | std::ios::out | std::ios::binary);
    // 8 bytes of signature, 4 of chunk length and 4 of chunk type come before the width. The
    // chunk's checksum is not rewritten, so the size has to be refused before a checksum failure
    // is reported.
    png.seekp(16);  // the IHDR chunk's width and height, big-endian
    const char side[4] = {0, 0, 0x3e, static_cast<char>(0x80)};  // 16 000
    png.write(side, 4);
    png.write(side, 4);
    // Closing flushes the patch to disk before the loader opens the file.
    png.close();
    const std::size_t since = Log::NextSequence();
    EXPECT_EQ(Sprite::LoadFromDirectory(file, data()), nullptr);
    EXPECT_EQ(Log::CountErrors(since), 1u);
    EXPECT_NE(Log::Lines().back().text.find("is 16000x16000 pixels; a side may be at most 8192"), std::string::npos)
        << Log::Lines().back().text;
}

}  // namespace
}  // namespace roomy_test
