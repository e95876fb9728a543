/*
 * Runs the file helpers on real files in a temporary folder: atomic replacement, bounded reading,
 * writing to a named path, setting damaged files aside and appending. The helpers report through
 * result objects that carry a message when something fails. The tests look at the folder
 * afterwards as well as at the result, so a refused operation that still changed or left something
 * is caught. FIFOs can block whoever opens them, so reading or appending to one happens on another
 * thread or under a time limit.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "tests/platform/nrbf/MonoPeer.h"
#include "tests/support/Watchdog.h"

namespace engine {
namespace {

class FilesTest : public ::testing::Test {
  protected:
    peer::TempDir dir_;

    // Lists the top level only, in whatever order the file system gives. A comparison with more
    // than one expected name would need sorting first.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(FilesTest, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
    const std::string path = dir_ / "data.bin";
    // Much longer than the second content, so a write over the old file without cutting it would
    // leave a tail of 0xAB bytes. The zeros in the second content show that the length is taken
    // from the buffer and not from a terminator.
    const std::vector<std::uint8_t> first(100000, 0xAB);
    const std::vector<std::uint8_t> second = {0, 1, 0, 2};
    ASSERT_TRUE(WriteFileAtomically(path, first));
    const FileWriteResult replaced = WriteFileAtomically(path, second);
    ASSERT_TRUE(replaced) << replaced.message;
    EXPECT_TRUE(replaced.message.empty());

    const FileReadResult read = ReadWholeFile(path, 1 << 20);
    ASSERT_TRUE(read.ok()) << read.message;
    EXPECT_EQ(read.bytes, second);
    // The whole folder is listed because the name of a temporary file is not known here; anything
    // beside the target would show.
    EXPECT_EQ(Names(), std::vector<std::string>{"data.bin"});

    ASSERT_TRUE(WriteFileAtomically(path, std::string_view("text")));
    EXPECT_EQ(peer::ReadText(path), "text");
}

TEST_F(FilesTest, FailedWriteReportsWhyAndKeepsWhatWasThere) {
    // Missing parent folders are not created, and the message has to name the path that failed.
    const FileWriteResult missing = WriteFileAtomically(dir_ / "no/such/folder/file", std::string_view("x"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message.find("no/such/folder"), std::string::npos) << missing.message;

    // A folder in the way cannot be replaced by a file.
    std::filesystem::create_directory(dir_ / "taken");
    // Makes the folder non-empty and gives the test something to find unharmed after the refused
    // write.
    peer::WriteBytes(dir_ / "taken/inside", {7});
    const FileWriteResult blocked = WriteFileAtomically(dir_ / "taken", std::string_view("x"));
    EXPECT_FALSE(blocked);
    EXPECT_NE(blocked.message.find("cannot replace"), std::string::npos) << blocked.message;
    // A write that fails at its last step must still clear up its temporary file.
    EXPECT_EQ(Names(), std::vector<std::string>{"taken"});
    EXPECT_EQ(peer::ReadBytes(dir_ / "taken/inside"), std::vector<std::uint8_t>{7});
}

TEST_F(FilesTest, ReadIsBoundedAndTellsMissingFromUnreadable) {
    const std::string path = dir_ / "file";
    peer::WriteBytes(path, std::vector<std::uint8_t>(64, 1));
    struct Case {
        std::string name;
        std::string path;
        std::size_t bound;
        FileReadStatus status;
        std::size_t size;
    };
    // The bound is inclusive: 64 bytes under a bound of 64 are read whole. Under 63 the result is
    // TooLarge with no bytes at all, not the first 63.
    const std::vector<Case> cases = {
        {"at the bound", path, 64, FileReadStatus::Ok, 64},
        {"over the bound", path, 63, FileReadStatus::TooLarge, 0},
        {"missing", dir_ / "absent", 64, FileReadStatus::NotFound, 0},
        {"a folder", dir_.path(), 64, FileReadStatus::Failed, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const FileReadResult read = ReadWholeFile(test.path, test.bound);
        EXPECT_EQ(read.status, test.status);
        EXPECT_EQ(read.bytes.size(), test.size);
        // The message is empty exactly when the status is Ok, so a caller can show it for any
        // other status.
        EXPECT_EQ(read.message.empty(), test.status == FileReadStatus::Ok) << read.message;
    }

    // A FIFO is refused at once rather than waited on; a regression would hang here, so the read runs
    // aside and a writer releases it after a while.
    const std::string fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The launch policy is explicit so that the read starts on its own thread at once; a deferred
    // one would not run until get() and would block there.
    auto read = std::async(std::launch::async, [&] { return ReadWholeFile(fifo, 64); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Opening the write end releases a reader stuck in open(). Without it get() below would
        // never return and the failure would not be reported.
        const int writer = ::open(fifo.c_str(), O_WRONLY);
        ::close(writer);
        ADD_FAILURE() << "reading a FIFO waited for a writer";
    }
    EXPECT_EQ(read.get().status, FileReadStatus::Failed);

    peer::WriteBytes(dir_ / "empty", {});
    // A bound of 0 still admits an empty file, which is a success with no bytes and not an error.
    const FileReadResult empty = ReadWholeFile(dir_ / "empty", 0);
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes.empty());
}

TEST_F(FilesTest, ANamedFileIsWrittenOnlyNewOrOverARegularFile) {
    const std::string fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir_ / "folder");
    peer::WriteBytes(dir_ / "regular", {1, 2});
    std::filesystem::create_symlink(dir_ / "regular", dir_ / "link");
    const std::vector<std::uint8_t> bytes = {9};
    struct Case {
        std::string name;
        bool written;
        std::string says;
    };
    // The names double as file names in the folder. "new" is the one that does not exist
    // beforehand.
    const std::vector<Case> cases = {
        {"new", true, ""},
        {"regular", true, ""},
        {"fifo", false, "a FIFO"},
        {"folder", false, "a folder"},
        {"link", false, "a symbolic link"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const FileWriteResult written = WriteNamedFile(dir_ / test.name, bytes);
        EXPECT_EQ(bool(written), test.written) << written.message;
        // An empty text is found in any message, so this line tests only the refused cases.
        EXPECT_NE(written.message.find(test.says), std::string::npos) << written.message;
    }
    EXPECT_EQ(peer::ReadBytes(dir_ / "regular"), bytes);
    struct stat info {};
    // lstat describes the entry itself. For the link below, stat would follow it and report the
    // regular file behind it.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
    ASSERT_EQ(::lstat((dir_ / "link").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced";
    // A device node too (only root can make one, and these tests may run as anybody).
    const FileWriteResult device = WriteNamedFile("/dev/null", bytes);
    // The path is absolute and outside the test folder: the refusal must come from the kind of
    // file, before anything is written.
    EXPECT_FALSE(device);
    EXPECT_NE(device.message.find("a device"), std::string::npos) << device.message;
}

TEST_F(FilesTest, KeptAsideCopiesAreNumberedAndNeverOverwritten) {
    const std::string path = dir_ / "state.json";
    // Each round puts a new file at the same path and has it moved away, so the three copies
    // compete for the same series of names.
    for (const std::string text : {"FIRST", "SECOND", "THIRD"}) {
        peer::WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        const FileKeptAside kept = KeepDamagedFile(path);
        ASSERT_TRUE(kept) << kept.message;
        EXPECT_EQ(peer::ReadText(kept.keptAs), text);
        // The file is moved and not copied, which leaves the original name free for a fresh one.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(peer::ReadText(path + ".damaged-1"), "FIRST");
    EXPECT_EQ(peer::ReadText(path + ".damaged-2"), "SECOND");
    EXPECT_EQ(peer::ReadText(path + ".damaged-3"), "THIRD");

    // A number taken by anything (a link, a folder) is skipped, never replaced.
    std::filesystem::create_directory(dir_ / "other.damaged-1");
    // The link's target does not exist, so a check that follows links would take number 2 as free.
    // With 1 held by the folder, 3 is the first number left.
    std::filesystem::create_symlink(dir_ / "nowhere", dir_ / "other.damaged-2");
    peer::WriteBytes(dir_ / "other", {1});
    const FileKeptAside other = KeepDamagedFile(dir_ / "other");
    ASSERT_TRUE(other) << other.message;
    EXPECT_EQ(other.keptAs, dir_ / "other.damaged-3");

    const FileKeptAside missing = KeepDamagedFile(dir_ / "absent");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message.find("absent"), std::string::npos) << missing.message;
}

// Appending goes to a new or regular file only, and never waits: a FIFO with no reader would block an
// ordinary open for ever, so a regression hangs here (and is ended by the watchdog).
TEST_F(FilesTest, AnAppendedFileIsANewOrRegularFileAndNeverAFifoOrALink) {
    const std::string fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir_ / "folder");
    peer::WriteBytes(dir_ / "regular", {'a', '\n'});
    // Opening this with creation allowed could make "elsewhere" through the link; the test checks
    // at the end that it did not.
    std::filesystem::create_symlink(dir_ / "elsewhere", dir_ / "dangling");
    std::filesystem::create_symlink(dir_ / "regular", dir_ / "link");
    struct Case {
        std::string name;
        std::string path;
        bool opened;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"new", dir_ / "new", true, ""},
        {"regular", dir_ / "regular", true, ""},
        {"a FIFO", fifo, false, ""},
        {"a folder", dir_ / "folder", false, ""},
        {"a dangling link", dir_ / "dangling", false, "symbolic link"},
        {"a link to a regular file", dir_ / "link", false, "symbolic link"},
        {"a device", "/dev/null", false, "not a regular file"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The limit covers opening and appending together, and the label names the case that hung.
        FinishesWithin(std::chrono::seconds(10), "opening " + test.name + " to append", [&] {
            AppendFile file;
            // Without a start mode existing content is kept, which is why "regular" ends as
            // "a\nb\n".
            const FileWriteResult opened = file.Open(test.path);
            EXPECT_EQ(bool(opened), test.opened) << opened.message;
            EXPECT_EQ(file.IsOpen(), test.opened);
            EXPECT_NE(opened.message.find(test.says), std::string::npos) << opened.message;
            // After a refused Open the object stays closed, and Append reports failure instead of
            // writing somewhere.
            EXPECT_EQ(bool(file.Append("b\n")), test.opened);
        });
    }
    EXPECT_EQ(peer::ReadText(dir_ / "new"), "b\n");
    EXPECT_EQ(peer::ReadText(dir_ / "regular"), "a\nb\n");
    AppendFile emptied;
    // Start::Empty drops the "a\nb\n" already there, so only "c\n" remains.
    ASSERT_TRUE(emptied.Open(dir_ / "regular", AppendFile::Start::Empty));
    ASSERT_TRUE(emptied.Append("c\n"));
    EXPECT_EQ(peer::ReadText(dir_ / "regular"), "c\n") << "a file started empty holds only what came after";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "elsewhere")) << "nothing was created through the link";
    struct stat info {};
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
}  // namespace engine
