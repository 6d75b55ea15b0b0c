/*
 * Exercises name checks, search-path lookup, confinement to the asset root and whole-file reads
 * against real files in a temporary directory. FileUtils is one shared instance, so the fixture
 * saves its root and search paths, points it at the temporary directory and puts both back
 * afterwards. Tests write files, set the root or paths they need, then check the returned value
 * together with the captured warnings. Where several calls are checked in turn, the log is cleared
 * between them so that an old warning cannot satisfy a new check.
 */
#include "engine/assets/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using tw::FileUtils;

namespace {

// An asset root of its own with a few files, FileUtils pointed at it, and captured warnings.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = temp_.path();
        // Both values are read before the setters run; read later, they would only give back this
        // test's own settings.
        previousRoot_ = files().getAssetRoot();
        previousPaths_ = files().getSearchPaths();
        files().setAssetRoot(root_);
        // With no search paths a lookup goes straight to the root, until a test sets some.
        files().setSearchPaths({});
    }
    void TearDown() override {
        files().setAssetRoot(previousRoot_);
        files().setSearchPaths(previousPaths_);
    }

    static FileUtils& files() { return FileUtils::instance(); }
    // Names are relative to root_, even after a test has moved the asset root elsewhere. The
    // parent folders come first because ofstream does not create them, and the unnamed stream
    // closes at the end of its statement, so the content is written before any lookup.
    void write(const std::string& name, const std::string& content) {
        fs::path path = fs::path(root_) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    bool warned(const std::string& text) const { return log_.contains(text, tw::LogLevel::Warning); }

    tw::testing::TempDir temp_{"tw-files"};
    // Stays the temporary directory for the whole test, while the asset root in FileUtils may be
    // moved below it.
    std::string root_;
    std::string previousRoot_;
    std::vector<std::string> previousPaths_;
    tw::testing::LogCapture log_;
};

TEST(FileUtilsNames, OnlyNamesThatStayInsideTheRootAreSafe) {
    struct Case {
        std::string name;
        bool safe;
    };
    // What counts is how far ".." climbs: "a/b/../../c.png" goes down two and up two, so it stays
    // inside, while "a/../../b" goes down one and up two. "." adds no depth. A backslash is
    // refused even in a name that climbs nowhere. The last name is built with its length, 10,
    // because a plain literal would stop at the NUL and become an ordinary "a.png".
    const std::vector<Case> cases = {
        {"a.png", true},
        {"ui/a.png", true},
        {"a/../b.png", true},
        {"./a.png", true},
        {"a//b.png", true},
        {"a/b/../../c.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"../a.png", false},
        {"..", false},
        {"a/../../b", false},
        {"a/./../../b", false},
        {"a/b/../../../c", false},
        {"a\\..\\..\\b", false},
        {"ui\\a.png", false},
        {std::string("a.png\0.txt", 10), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtils::isSafeRelativeName(c.name), c.safe) << "name: \"" << c.name << "\"";
    }
}

TEST(FileUtilsNames, DirectoryOfKeepsTheFolderWithItsSlash) {
    // The slash is kept so that a sibling's name can be appended directly; a name without a folder
    // gives "", which works as a prefix too.
    EXPECT_EQ(FileUtils::directoryOf("a/b/c.plist"), "a/b/");
    EXPECT_EQ(FileUtils::directoryOf("c.plist"), "");
    EXPECT_EQ(FileUtils::directoryOf("dir/"), "dir/");
    EXPECT_EQ(FileUtils::directoryOf(""), "");
}

TEST_F(FilesTest, FirstSearchPathHoldingTheNameWinsThenTheRoot) {
    write("hd/pic.png", "hd");
    write("sd/pic.png", "sd");
    write("pic.png", "root");
    write("sd/only-sd.png", "sd");
    write("root-only.png", "root");

    // One path is given without a slash and one with it; both must yield exactly one slash in the
    // result.
    files().setSearchPaths({"hd", "sd/"});
    EXPECT_EQ(files().fullPathForFilename("pic.png"), root_ + "/hd/pic.png");
    EXPECT_EQ(files().fullPathForFilename("only-sd.png"), root_ + "/sd/only-sd.png");
    EXPECT_EQ(files().fullPathForFilename("root-only.png"), root_ + "/root-only.png");
    EXPECT_EQ(files().fullPathForFilename("absent.png"), "");

    // The same name must now resolve differently, so an answer found under the old paths may not
    // be reused.
    files().setSearchPaths({"sd", "hd"});
    EXPECT_EQ(files().fullPathForFilename("pic.png"), root_ + "/sd/pic.png");
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename("pic.png"), root_ + "/pic.png");
}

TEST_F(FilesTest, RefusedNamesAreNeverLookedUpAndTheWarningNamesThem) {
    write("inside/a.png", "x");
    fs::create_directories(root_ + "/inside/sub");
    files().setAssetRoot(root_ + "/inside");
    files().setSearchPaths({"sub"});
    // "../inside/a.png" names an existing file, but only by leaving the root.
    const std::vector<std::string> refused = {"../inside/a.png", "sub/../../inside/a.png", root_ + "/inside/a.png"};
    // All three names lead to the one existing file, so an empty answer comes from the refusal and
    // not from a missing file. The last is refused for being absolute, although it points inside
    // the root.
    for (const std::string& name : refused) {
        log_.clear();
        EXPECT_EQ(files().fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files().getDataFromFile(name).has_value()) << name;
        EXPECT_TRUE(warned("\"" + name + "\"")) << name;
    }
    // Containing ".." is not enough to be refused: this name climbs only back to the root.
    EXPECT_EQ(files().fullPathForFilename("sub/../a.png"), root_ + "/inside/a.png");
}

// Confinement is by the real path of what is opened, not by the name: a symlink inside the pack
// (to a file, or to a folder) that leads outside it is refused; one that stays inside works.
TEST_F(FilesTest, SymlinksThatLeadOutOfTheRootAreRefused) {
    write("outside/secret.txt", "secret");
    write("pack/own.png", "own");
    fs::create_directories(root_ + "/pack/sub");
    fs::create_symlink(root_ + "/outside/secret.txt", root_ + "/pack/secret.png");
    fs::create_symlink(root_ + "/outside", root_ + "/pack/sub/away");
    // A relative link target is resolved from the link's own folder, so this one leads to
    // pack/own.png.
    fs::create_symlink("own.png", root_ + "/pack/alias.png");
    files().setAssetRoot(root_ + "/pack");
    // With "sub" as a search path, "away/secret.txt" reaches the linked folder through that path
    // and "sub/away/secret.txt" reaches it from the root, so both routes are covered.
    files().setSearchPaths({"sub"});
    for (const std::string name : {"secret.png", "away/secret.txt", "sub/away/secret.txt"}) {
        log_.clear();
        EXPECT_EQ(files().fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files().getDataFromFile(name, true).has_value()) << name;
        EXPECT_TRUE(warned("outside the asset root")) << name;
    }
    EXPECT_EQ(files().getStringFromFile("alias.png"), "own");
    // The root itself may be reached through a symlink.
    fs::create_symlink(root_ + "/pack", root_ + "/linked-pack");
    // The root has to be resolved as well before real paths are compared: own.png really lives
    // under pack, not under linked-pack.
    files().setAssetRoot(root_ + "/linked-pack");
    EXPECT_EQ(files().getStringFromFile("own.png"), "own");
    EXPECT_EQ(files().fullPathForFilename("secret.png"), "");
}

TEST_F(FilesTest, UnsafeSearchPathsAreIgnored) {
    // Lies one level above the asset root set next, where a search path of ".." would find it.
    write("outside.png", "x");
    files().setAssetRoot(root_ + "/assets");
    fs::create_directories(root_ + "/assets");
    files().setSearchPaths({"..", "/etc"});
    EXPECT_TRUE(files().getSearchPaths().empty());
    EXPECT_TRUE(warned("\"..\""));
    EXPECT_EQ(files().fullPathForFilename("outside.png"), "");
}

TEST_F(FilesTest, WholeFileReadsGiveTheBytesOrAReasonNamingTheFile) {
    // The explicit length keeps the leading zero byte, at which a C string would end.
    write("data.bin", std::string("\x00\x01\xff", 3));
    write("empty.txt", "");
    fs::create_directories(root_ + "/folder.png");

    auto data = files().getDataFromFile("data.bin");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, (std::vector<uint8_t>{0x00, 0x01, 0xff}));
    // An empty file is a successful read of no bytes, distinct from the missing value a failure
    // gives, and it logs nothing.
    ASSERT_TRUE(files().getStringFromFile("empty.txt").has_value());
    EXPECT_EQ(*files().getStringFromFile("empty.txt"), "");
    EXPECT_TRUE(log_.messages(tw::LogLevel::Warning).empty());

    EXPECT_FALSE(files().getDataFromFile("missing.txt").has_value());
    EXPECT_TRUE(warned("\"missing.txt\""));
    EXPECT_FALSE(files().isFileExist("folder.png")) << "a directory is not a file";

    // The reads above have already left warnings, which would hide whether the quiet one adds its
    // own.
    log_.clear();
    EXPECT_FALSE(files().getDataFromFile("missing.txt", /*quiet=*/true).has_value());
    EXPECT_TRUE(log_.messages(tw::LogLevel::Warning).empty());

    // readWholeFile takes a full path rather than a name to look up, so it has to turn down a
    // directory itself.
    EXPECT_FALSE(FileUtils::readWholeFile(root_ + "/folder.png").has_value());
    EXPECT_TRUE(warned("folder.png"));
    ASSERT_TRUE(FileUtils::readWholeFile(root_ + "/data.bin").has_value());
}

TEST_F(FilesTest, OversizedFilesAreRefusedWithoutBeingRead) {
    // Sparse: takes no disk space, but its size is far beyond any asset.
    std::ofstream(root_ + "/huge.bin").close();
    // 4ull << 30 is 4 GiB; the shift needs the 64-bit type, since the result does not fit in 32
    // bits.
    fs::resize_file(root_ + "/huge.bin", 4ull << 30);
    EXPECT_FALSE(files().getDataFromFile("huge.bin").has_value());
    EXPECT_TRUE(warned("huge.bin"));
}

TEST_F(FilesTest, WritablePathIsCreatedAndEndsWithASlash) {
    // Neither "save" nor "deeper" exists yet, so both levels have to be created.
    files().setWritablePath(root_ + "/save/deeper");
    EXPECT_EQ(files().getWritablePath(), root_ + "/save/deeper/");
    EXPECT_TRUE(fs::is_directory(root_ + "/save/deeper"));
}

}  // namespace
