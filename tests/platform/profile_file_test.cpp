/*
 * Checks reading and writing of INI files through functions modelled on the Windows private
 * profile calls. Each test works in its own temporary directory: it writes a file byte for byte,
 * calls one of the functions and compares the returned value or the bytes left on disk. Reading
 * falls back to the given default. Writing changes only the named keys, and either succeeds
 * completely or leaves the old file as it was, also when the file is reached through a symbolic
 * link.
 */
#include "ProfileFile.h"
#include "FailingWrites.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

class ProfileFileTest : public testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }

    // Takes a std::string so that NUL bytes survive, and returns the path for direct use in a
    // call. The check is an EXPECT because an ASSERT can only stand in a function returning void.
    QString FileWith(const std::string& content, const QString& name = QStringLiteral("KAVTO.INI")) const
    {
        EXPECT_TRUE(WriteFileBytes(PathOf(name), QByteArray::fromStdString(content)));
        return PathOf(name);
    }

    static std::string ContentOf(const QString& path) { return FileBytes(path).toStdString(); }

    QTemporaryDir dir;
};

struct IntCase {
    const char* name;
    std::string content;
    int32_t expected; // the default is -7
};

void PrintTo(const IntCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside that of ProfileFileTest.
class ProfileIntRead : public ProfileFileTest, public testing::WithParamInterface<IntCase> {};

TEST_P(ProfileIntRead, FollowsThePrivateProfileRules)
{
    EXPECT_EQ(GetPrivateProfileInt("KAVTO", "COM", -7, FileWith(GetParam().content)), GetParam().expected);
}

// A value without digits gives 0, but an empty one gives the default. Numbers wrap at 32 bits:
// 4294967299 - 4294967296 is 3. Only the first section of a name is searched, even if the key
// stands in a later one. The s suffix keeps the NUL bytes that would otherwise end the string, and
// the literal is split before ELF because the E would be read as a hex digit of \x7f. A line of 10
// MiB is still read.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileIntRead,
    testing::Values(
        IntCase{"Plain", "[KAVTO]\nCOM=3\n", 3},
        IntCase{"OtherCaseNoFinalNewline", "[kavto]\ncom=3", 3},
        IntCase{"BlanksAndCrLf", "  [ KAVTO ]  \r\n  COM  =  3  \r\n", 3},
        IntCase{"AmongOtherSections", "[Ports]\nCOM3=/dev/ttyUSB0\n\n[KAVTO]\nX=1\nCOM=4\n[More]\nCOM=5\n", 4},
        IntCase{"LeadingDigits", "[KAVTO]\nCOM=3abc\n", 3},
        IntCase{"NoDigits", "[KAVTO]\nCOM=abc\n", 0},
        IntCase{"EmptyValue", "[KAVTO]\nCOM=\n", -7},
        IntCase{"Negative", "[KAVTO]\nCOM=-2\n", -2},
        IntCase{"PlusSign", "[KAVTO]\nCOM=+4\n", 4},
        IntCase{"WrapsModulo2To32", "[KAVTO]\nCOM=4294967299\n", 3},
        IntCase{"Quoted", "[KAVTO]\nCOM=\"5\"\n", 5},
        IntCase{"EmptyFile", "", -7},
        IntCase{"OtherSectionOnly", "[OTHER]\nCOM=3\n", -7},
        IntCase{"KeyBeforeAnySection", "COM=3\n[KAVTO]\n", -7},
        IntCase{"FirstSectionOfTheNameCounts", "[KAVTO]\nX=1\n[KAVTO]\nCOM=3\n", -7},
        IntCase{"FirstKeyCounts", "[KAVTO]\nCOM=2\nCOM=3\n", 2},
        IntCase{"Comment", "[KAVTO]\n;COM=3\n", -7},
        IntCase{"LineWithoutEquals", "[KAVTO]\nCOM 3\n", -7},
        IntCase{"UnclosedHeader", "[KAVTO\nCOM=3\n", -7},
        IntCase{"ByteOrderMark", "\xEF\xBB\xBF[KAVTO]\nCOM=3\n", 3},
        IntCase{"BinaryAroundIt", "\0\xff\xfe[junk\n\x01\x02=\x03\n[KAVTO]\nCOM=4\0\n\xff"s, 4},
        IntCase{"BinaryOnly", "\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0"s, -7},
        IntCase{"HugeLine", std::string(10 * 1024 * 1024, 'x') + "\n[KAVTO]\nCOM=3\n", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, WhatCannotBeReadGivesTheDefault)
{
    EXPECT_EQ(GetPrivateProfileInt("KAVTO", "COM", 9, PathOf("missing.ini")), 9);
    EXPECT_EQ(GetPrivateProfileInt("KAVTO", "COM", 9, PathOf("no/such/dir/KAVTO.INI")), 9);
    // Here the path names a directory.
    EXPECT_EQ(GetPrivateProfileInt("KAVTO", "COM", 9, dir.path()), 9);

    // A FIFO in its place is never waited on.
    ASSERT_EQ(mkfifo(QFile::encodeName(PathOf("fifo")).constData(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer comes, which would hang the test.
    EXPECT_EQ(GetPrivateProfileInt("KAVTO", "COM", 9, PathOf("fifo")), 9);

    // A file far larger than any settings file is not read at all.
    const QString huge = FileWith("[KAVTO]\nCOM=3\n", "huge.ini");
    // Extends the file with zeros to 64 MiB. Its start still says COM=3, so getting 9 shows that
    // the size alone decided.
    ASSERT_EQ(truncate(QFile::encodeName(huge).constData(), 64 * 1024 * 1024), 0);
    EXPECT_EQ(GetPrivateProfileInt("KAVTO", "COM", 9, huge), 9);
}

TEST_F(ProfileFileTest, StringReadGivesTheValueOrTheDefault)
{
    // Blanks around the value and the quotes are dropped, while the blank inside the quotes stays.
    // Section and key are found in either case.
    const QString path = FileWith("[Ports]\r\nCOM3 = /dev/ttyUSB0 \r\nCOM4='/dev/serial/by-id/usb one'\r\n");
    EXPECT_EQ(GetPrivateProfileString("ports", "com3", "none", path), "/dev/ttyUSB0");
    EXPECT_EQ(GetPrivateProfileString("Ports", "COM4", "none", path), "/dev/serial/by-id/usb one");
    EXPECT_EQ(GetPrivateProfileString("Ports", "COM5", "none", path), "none");
}

struct WriteCase {
    const char* name;
    std::string before;
    std::string after; // once KAVTO/COM is written as 3
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class ProfileWrite : public ProfileFileTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWrite, ChangesOneKeyAndKeepsEveryOtherLine)
{
    const QString path = FileWith(GetParam().before);
    ASSERT_TRUE(WritePrivateProfileString("KAVTO", "COM", "3", path));
    EXPECT_EQ(ContentOf(path), GetParam().after);
    // A write may go through a temporary file, but must not leave one behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KAVTO.INI"}) << "no temporary file left";
}

// The line of a replaced key is rewritten as key=value in the file's own spelling: indentation,
// blanks and a trailing comment go, so " Com = 5 ; x" becomes "Com=3". A new key goes after the
// section's last filled line, before the blank line that follows. New lines take the line break
// the file already uses, and \n in an empty file. An unterminated last line is closed first, so
// that nothing is glued onto it.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileWrite,
    testing::Values(
        WriteCase{"EmptyFile", "", "[KAVTO]\nCOM=3\n"},
        WriteCase{"ReplacesTheValue", "[KAVTO]\nCOM=0\n", "[KAVTO]\nCOM=3\n"},
        WriteCase{"KeepsTheFilesSpellingAndLineBreaks", "; mine\r\n[kavto]\r\n Com = 5 ; x\r\nX=1\r\n",
                  "; mine\r\n[kavto]\r\nCom=3\r\nX=1\r\n"},
        WriteCase{"AddsTheKeyToItsSection", "[KAVTO]\nX=1\n\n[Other]\nA=1\n", "[KAVTO]\nX=1\nCOM=3\n\n[Other]\nA=1\n"},
        WriteCase{"AddsTheKeyAfterAnUnterminatedHeader", "[KAVTO]", "[KAVTO]\nCOM=3\n"},
        WriteCase{"AddsTheSection", "; settings\n[Ports]\nCOM3=/dev/ttyUSB0\n",
                  "; settings\n[Ports]\nCOM3=/dev/ttyUSB0\n[KAVTO]\nCOM=3\n"},
        WriteCase{"AddsTheSectionAfterAnUnterminatedLine", "[Ports]\r\nCOM3=/dev/ttyUSB0",
                  "[Ports]\r\nCOM3=/dev/ttyUSB0\r\n[KAVTO]\r\nCOM=3\r\n"},
        WriteCase{"OnlyTheFirstMatchingKey", "[KAVTO]\nCOM=1\nCOM=2\n", "[KAVTO]\nCOM=3\nCOM=2\n"},
        WriteCase{"KeepsBinaryBytes", "\xEF\xBB\xBF\0\xff\n[KAVTO]\nCOM=1\n\x01\0\n"s,
                  "\xEF\xBB\xBF\0\xff\n[KAVTO]\nCOM=3\n\x01\0\n"s}),
    [](const auto& info) { return std::string(info.param.name); });

struct SeveralKeysCase {
    const char* name;
    std::string before;
    std::string after; // once Ports/COM1 is /dev/ttyUSB0 and Ports/COM3 is empty
};

void PrintTo(const SeveralKeysCase& c, std::ostream* out) { *out << c.name; }

class ProfileWriteSeveral : public ProfileFileTest, public testing::WithParamInterface<SeveralKeysCase> {};

TEST_P(ProfileWriteSeveral, ChangesEachKeyAsASingleWriteWouldInOneGo)
{
    const QString path = FileWith(GetParam().before);
    // An empty value is written as "COM3=" and does not delete the key.
    ASSERT_TRUE(WritePrivateProfileStrings("Ports", {{"COM1", "/dev/ttyUSB0"}, {"COM3", ""}}, path));
    EXPECT_EQ(ContentOf(path), GetParam().after);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KAVTO.INI"}) << "no temporary file left";
}

// Keys already there change where they stand, whatever the order of the call, and missing ones are
// added at the end of the section. The section header is written once for both keys. COM1 in
// [KAVTO] or [Other] is not touched.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileWriteSeveral,
    testing::Values(
        SeveralKeysCase{"EmptyFile", "", "[Ports]\nCOM1=/dev/ttyUSB0\nCOM3=\n"},
        SeveralKeysCase{"ReplacesOneAndAddsTheOther",
                        "; mine\r\n[KAVTO]\r\nCOM=1\r\n[ports]\r\ncom1 = /dev/ttyS0\r\nCOM2=/dev/ttyACM0\r\n",
                        "; mine\r\n[KAVTO]\r\nCOM=1\r\n[ports]\r\ncom1=/dev/ttyUSB0\r\nCOM2=/dev/ttyACM0\r\nCOM3=\r\n"},
        SeveralKeysCase{"ReplacesBoth", "[Ports]\nCOM3=/dev/ttyS2\nCOM1=/dev/ttyS0\n[Other]\nCOM1=x\n",
                        "[Ports]\nCOM3=\nCOM1=/dev/ttyUSB0\n[Other]\nCOM1=x\n"},
        SeveralKeysCase{"AddsTheSectionOnce", "[KAVTO]\nCOM=1",
                        "[KAVTO]\nCOM=1\n[Ports]\nCOM1=/dev/ttyUSB0\nCOM3=\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, NothingToWriteLeavesTheFileAlone)
{
    // With no entries the call succeeds without creating the file.
    EXPECT_TRUE(WritePrivateProfileStrings("Ports", {}, PathOf("missing.ini")));
    EXPECT_FALSE(QFile::exists(PathOf("missing.ini")));
    const QString path = FileWith("[Ports]\nCOM1=/dev/ttyUSB0");
    EXPECT_TRUE(WritePrivateProfileStrings("Ports", {}, path));
    // The missing final newline shows that the file was not rewritten, since a real write would
    // have closed that line.
    EXPECT_EQ(ContentOf(path), "[Ports]\nCOM1=/dev/ttyUSB0");
}

TEST_F(ProfileFileTest, WriteCreatesTheFileAndItsDirectories)
{
    const QString path = PathOf("config/kavto/KAVTO.INI");
    ASSERT_TRUE(WritePrivateProfileString("KAVTO", "COM", "0", path));
    EXPECT_EQ(ContentOf(path), "[KAVTO]\nCOM=0\n");
    // The stored 0 is a value of its own and must not turn into the default 9.
    EXPECT_EQ(GetPrivateProfileInt("KAVTO", "COM", 9, path), 0);
}

TEST_F(ProfileFileTest, FailedWriteChangesNothing)
{
    const std::string original = "[KAVTO]\nCOM=2\n";
    const QString path = FileWith(original);

    // A line break in the value would start a new line and with it a section. The next calls have
    // an equals sign in the key, a bracket in the section name and a blank key, none of which
    // could be read back as the same entry.
    EXPECT_FALSE(WritePrivateProfileString("KAVTO", "COM", "3\n[Evil]", path));
    EXPECT_FALSE(WritePrivateProfileString("KAVTO", "COM=1", "3", path));
    EXPECT_FALSE(WritePrivateProfileString("KAVTO]", "COM", "3", path));
    EXPECT_FALSE(WritePrivateProfileString("KAVTO", " ", "3", path));
    // One entry that does not fit keeps the others out as well.
    EXPECT_FALSE(WritePrivateProfileStrings("KAVTO", {{"COM", "3"}, {"X", "1\r\n[Evil]"}}, path));
    // A key starting with a bracket would be read as a section header. COM comes first in the list
    // and is valid, so the entries must be checked before anything is written.
    EXPECT_FALSE(WritePrivateProfileStrings("KAVTO", {{"COM", "3"}, {"[X", "1"}}, path));
    EXPECT_EQ(ContentOf(path), original);

    // The file's place is taken by a directory, or its directory by a file.
    EXPECT_FALSE(WritePrivateProfileString("KAVTO", "COM", "3", dir.path()));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
    // The path continues below a regular file, so the directory it needs cannot be created.
    EXPECT_FALSE(WritePrivateProfileString("KAVTO", "COM", "3", path + "/KAVTO.INI"));
    EXPECT_EQ(ContentOf(path), original);

    // A file too large to be a settings file is left alone.
    const QString huge = FileWith(original, "huge.ini");
    ASSERT_EQ(truncate(QFile::encodeName(huge).constData(), 64 * 1024 * 1024), 0);
    EXPECT_FALSE(WritePrivateProfileString("KAVTO", "COM", "3", huge));
    // The unchanged size shows that the file was neither rewritten nor cut.
    EXPECT_EQ(QFileInfo(huge).size(), 64 * 1024 * 1024);
}

using ProfileWriter = bool (*)(const QString& fileName, QString* whyNot);

// Lets the same test run for the single and the multiple write, which take different arguments.
struct FailingWriteCase {
    const char* name;
    ProfileWriter write;
};

void PrintTo(const FailingWriteCase& c, std::ostream* out) { *out << c.name; }

class ProfileWriteThatCannotBeStored : public ProfileFileTest, public testing::WithParamInterface<FailingWriteCase> {};

TEST_P(ProfileWriteThatCannotBeStored, KeepsTheOldFileByteForByteAndSaysWhy)
{
    // Mixed line breaks and an unterminated last line make a rewrite visible even if it kept every
    // value.
    const std::string original = "[KAVTO]\r\nCOM=2\r\n; the teacher's note\n[Ports]\nCOM1=/dev/ttyS0";
    const QString path = FileWith(original);
    // Hidden files are listed too, so a leftover temporary file with a leading dot is found.
    const auto leftInFolder = [this] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    {
        // The block ends the guard's life before the file is read back. Each block has its own
        // whyNot, so the second message cannot be left over from the first.
        const ReadOnlyFolder folder(dir.path());
        QString whyNot;
        EXPECT_FALSE(GetParam().write(path, &whyNot));
        EXPECT_FALSE(whyNot.isEmpty());
    }
    EXPECT_EQ(ContentOf(path), original);
    {
        const FullDisk disk;
        QString whyNot;
        EXPECT_FALSE(GetParam().write(path, &whyNot));
        EXPECT_FALSE(whyNot.isEmpty());
    }
    EXPECT_EQ(ContentOf(path), original);
    EXPECT_EQ(leftInFolder(), QStringList{"KAVTO.INI"});
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ProfileWriteThatCannotBeStored,
    testing::Values(FailingWriteCase{"OneKey",
                                     [](const QString& fileName, QString* whyNot) {
                                         return WritePrivateProfileString("KAVTO", "COM", "3", fileName, whyNot);
                                     }},
                    FailingWriteCase{"SeveralKeys",
                                     [](const QString& fileName, QString* whyNot) {
                                         return WritePrivateProfileStrings(
                                             "Ports", {{"COM1", "/dev/ttyUSB0"}, {"COM2", "/dev/ttyACM0"}}, fileName,
                                             whyNot);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// One way of linking to the settings file. $DIR in the target stands for the test's directory,
// which does not exist yet when the table is built.
struct LinkCase {
    const char* name;
    const char* target;     // as the link holds it
    bool targetExists;
};

class ProfileWriteThroughLink : public ProfileFileTest, public testing::WithParamInterface<LinkCase> {};

// Settings kept elsewhere (a dotfiles folder, a shared drive) stay linked.
TEST_P(ProfileWriteThroughLink, ChangesTheTargetAndKeepsTheLink)
{
    // The folder is made even if the target file is missing, so that the link dangles only by its
    // last part.
    ASSERT_TRUE(QDir(dir.path()).mkpath("dotfiles"));
    const QString targetPath = PathOf("dotfiles/kavto.ini");
    if (GetParam().targetExists)
        FileWith("[KAVTO]\r\nCOM=2\r\n", "dotfiles/kavto.ini");
    const QString target = QString::fromUtf8(GetParam().target).replace("$DIR", dir.path());
    const QString link = PathOf("KAVTO.INI");
    // The text is stored in the link as given, and a relative target counts from the link's own
    // folder.
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(WritePrivateProfileString("KAVTO", "COM", "4", link));

    // Had the write replaced the link with a regular file, symLinkTarget would be empty.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(targetPath).absoluteFilePath());
    // An existing target keeps its \r\n line breaks, while a newly created one gets \n.
    EXPECT_EQ(ContentOf(targetPath), GetParam().targetExists ? "[KAVTO]\r\nCOM=4\r\n" : "[KAVTO]\nCOM=4\n");
    EXPECT_EQ(GetPrivateProfileInt("KAVTO", "COM", 0, link), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ProfileWriteThroughLink,
    testing::Values(LinkCase{"Absolute", "$DIR/dotfiles/kavto.ini", true},
                    LinkCase{"Relative", "dotfiles/kavto.ini", true},
                    LinkCase{"ToAFileNotYetThere", "dotfiles/kavto.ini", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
