// The journal folder and a window's store of journals on a temporary folder:
// what is appended reaches the disk, and the next start gets back what no
// window holds and nothing it should not.
#include "AwaitCondition.h"
#include "FailingWrites.h"
#include "FileBytes.h"
#include "JournalFolder.h"
#include "JournalStore.h"
#include "JournalText.h"
#include "KeptCounts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Drives journal stores and folder scans against a real directory and compares what comes back
// with contents built in memory. Begin or Adopt yields an id, and later calls on that journal go
// through it. A store works on a thread of its own, so tests call Sync before they look at files
// or reports, save where the timed flush or the destructor is itself on trial. ScanJournals stands
// for the next start: its offers hold their journals until they are dropped, adopted or discarded.
// The tests at the end set an environment variable and compare the folder path that results.
const QDateTime BeganAt = QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::OffsetFromUTC, 3600);

TMeasurement RecordingHead()
{
    TMeasurement head;
    head.Kind = TMeasurementKind::Recorded;
    head.Channel = chTemperature;
    head.DurationMs = 10000;
    return head;
}

// Sample k lies at fromMs + 20 k with count 100 + k. The counts start at 100 whatever fromMs is:
// Samples(3, 20) gives 20/100, 40/101, 60/102.
std::vector<TSample> Samples(int count, std::uint32_t fromMs = 0)
{
    std::vector<TSample> samples;
    for (int k = 0; k < count; ++k)
        samples.push_back({fromMs + std::uint32_t(k) * 20, 100 + k});
    return samples;
}

// The end is the start plus the last sample's time, so Samples(3) ends 40 ms after it. Without
// samples the end keeps its default, as there is no last sample to take it from.
TJournalContent ContentOf(const std::vector<TSample>& samples, const QDateTime& started = BeganAt)
{
    TJournalContent content{RecordingHead(), started, {}, {}};
    content.Measurement.Samples = samples;
    if (!samples.empty())
        content.Measurement.Ended = started.addMSecs(samples.back().TimeMs);
    return content;
}

// Reads the file past the store, so it sees what has reached the disk and not what still waits in
// memory.
TJournalReading ReadBack(const QString& path)
{
    return ReadJournal(FileBytes(path));
}

// Collects the store's reports, which come from its thread.
class TReports {
public:
    explicit TReports(TJournalStore& store)
    {
        // The direct connection runs the lambda on the emitting thread at once. A queued one would
        // need an event loop, which these tests don't run, and the reasons would never arrive.
        QObject::connect(&store, &TJournalStore::Failed, &store, [this](const QString& reason) {
            const std::lock_guard lock(guard_);
            reasons_.append(reason);
        }, Qt::DirectConnection);
    }
    // Hands out a copy made under the lock, so the caller can go through it while the store's
    // thread appends.
    QStringList Reasons() const
    {
        const std::lock_guard lock(guard_);
        return reasons_;
    }

private:
    mutable std::mutex guard_;
    QStringList reasons_;
};

class JournalFolderOnDisk : public testing::Test {
protected:
    // Scans anew on each call, with all that a scan does to the folder: it may remove saved
    // journals, set files aside or trim. The scan's offers live until the loop ends, so on return
    // nothing found here is held any more.
    std::vector<QString> OfferedPaths() const
    {
        std::vector<QString> paths;
        for (const TJournalOffer& offer : ScanJournals(folder).Offers)
            paths.push_back(offer.Path);
        return paths;
    }
    // Puts the file there without a store, so no window holds it and a scan may offer, move or
    // remove it.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    // Counts held journals too, but not what lies in the "aside" folder below.
    QStringList Journals() const { return QDir(folder).entryList({"*.journal"}, QDir::Files); }

    // Must stay declared before folder, whose path is made from it during construction.
    QTemporaryDir dir;
    const QString folder = dir.filePath("kavto");
};

TEST_F(JournalFolderOnDisk, AStoreWritesWhatItIsGivenAndTheDestructorKeepsIt)
{
    QString path;
    {
        TJournalStore store(folder);
        const TJournalId id = store.Begin(RecordingHead(), BeganAt);
        // Kept outside the block because the file is read again when the store is gone.
        path = store.PathOf(id);
        store.Append(id, TSample{0, 100});
        const std::vector<TSample> more = Samples(3, 20);
        store.Append(id, more);
        // The umlaut and the semicolon must come back unchanged from the journal's text.
        store.Rename(id, QStringLiteral("Wärme; erster Versuch"));
        store.Sync();
        // The single sample at 0 ms comes first, then the three of Samples(3, 20), whose counts
        // start at 100 again.
        TJournalContent expected = ContentOf({{0, 100}, {20, 100}, {40, 101}, {60, 102}});
        expected.Name = QStringLiteral("Wärme; erster Versuch");
        const TJournalReading reading = ReadBack(path);
        EXPECT_EQ(reading.Content, expected);
        EXPECT_EQ(reading.Lost, 0u);
        EXPECT_TRUE(path.startsWith(folder + '/') && path.endsWith(".journal")) << path.toStdString();
        // No Sync follows this mark and the next sample, so the reading after the block counts on
        // the destructor to finish the writing.
        store.MarkRestart(id, 10000);
        store.Append(id, TSample{10000, 7});
    }
    const TJournalReading reading = ReadBack(path);
    ASSERT_TRUE(reading.Content.has_value()) << "the destructor released the journal, not removed it";
    EXPECT_EQ(reading.Content->Measurement.RestartsMs, std::vector<std::uint32_t>{10000});
    EXPECT_EQ(reading.Content->Measurement.Samples.back(), (TSample{10000, 7}));
}

TEST_F(JournalFolderOnDisk, LinesReachTheDiskWithinTheFlushPeriodWithoutASync)
{
    TJournalStore store(folder, std::chrono::milliseconds(10));
    const TJournalId id = store.Begin(RecordingHead(), BeganAt);
    store.Append(id, TSample{0, 100});
    store.Append(id, TSample{20, 101});
    // Polls, as the moment of the flush isn't known. A reading without content compares unequal to
    // the expected one, so an early look just leads to another.
    EXPECT_TRUE(AwaitCondition([&] { return ReadBack(store.PathOf(id)).Content == ContentOf({{0, 100}, {20, 101}}); }));
}

// A journal saved at some point: whether it is gone at its release, or at a
// scan for one left by a window that ended without releasing it.
struct SaveCase {
    std::string name;
    bool sampleAfterSave;
    bool savedFileChanged;
    // The expected outcome: a journal goes when the saved file still covers all of it, so either
    // of the two flags above keeps it.
    bool removed;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class JournalSaved : public JournalFolderOnDisk, public testing::WithParamInterface<SaveCase> {
protected:
    // The journal's path, once the store is through with it.
    QString SavedJournal(TJournalStore& store, TJournalId id)
    {
        const SaveCase& c = GetParam();
        EXPECT_TRUE(WriteFileBytes(savedPath, "Kavto Eins\r\n"));
        store.Append(id, Samples(3));
        // The 3 matches the samples appended so far. The sample at 60 ms that may follow is the
        // fourth, which the saved file lacks.
        store.NoteSaved(id, savedPath, 3);
        if (c.sampleAfterSave)
            store.Append(id, TSample{60, 9});
        // Brings the save's note to disk before the saved file is altered, so that the change
        // surely comes after it.
        store.Sync();
        if (c.savedFileChanged) {
            EXPECT_TRUE(WriteFileBytes(savedPath, "Kavto Eins\r\nchanged\r\n"));
        }
        return store.PathOf(id);
    }

    // Lies beside the journal folder, not in it, where a scan would set it aside as no journal.
    const QString savedPath = dir.filePath("Messung.csv");
};

TEST_P(JournalSaved, AtItsRelease)
{
    TJournalStore store(folder);
    const TJournalId id = store.Begin(RecordingHead(), BeganAt);
    const QString path = SavedJournal(store, id);
    // Makes sure the save was noted on disk; otherwise a journal kept at its release would prove
    // nothing about the save.
    ASSERT_TRUE(ReadBack(path).Content->Saved.has_value());
    store.Release(id);
    store.Sync();
    EXPECT_EQ(QFileInfo::exists(path), !GetParam().removed);
    EXPECT_EQ(OfferedPaths(), GetParam().removed ? std::vector<QString>{} : std::vector<QString>{path});
}

TEST_P(JournalSaved, AtTheNextScan)
{
    TJournalStore store(folder);
    const TJournalId id = store.Begin(RecordingHead(), BeganAt);
    // Plays a window that ended without a release: the bytes are copied while the store still has
    // the journal, the original is removed, and the copy returns under a name nobody holds.
    const QByteArray left = FileBytes(SavedJournal(store, id));
    store.Remove(id);
    store.Sync();
    const QString path = Write("left.journal", left);
    // This call runs the scan that may remove the file, so the check for its existence has to come
    // after it.
    EXPECT_EQ(OfferedPaths(), GetParam().removed ? std::vector<QString>{} : std::vector<QString>{path});
    EXPECT_EQ(QFileInfo::exists(path), !GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Journal, JournalSaved,
                         testing::Values(SaveCase{"SavedAndUnchanged", false, false, true},
                                         SaveCase{"SavedFileChangedSince", false, true, false},
                                         SaveCase{"SampleAfterTheSave", true, false, false}),
                         [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

TEST_F(JournalFolderOnDisk, AJournalAWindowHoldsIsNeitherOfferedNorRemoved)
{
    // Two stores in one process stand for two windows. Both journals begin at the same time, so
    // their paths must differ by more than the start.
    TJournalStore first(folder);
    TJournalStore second(folder);
    const TJournalId mine = first.Begin(RecordingHead(), BeganAt);
    const TJournalId theirs = second.Begin(RecordingHead(), BeganAt);
    first.Append(mine, Samples(2));
    second.Append(theirs, Samples(5));
    first.Sync();
    second.Sync();
    EXPECT_NE(first.PathOf(mine), second.PathOf(theirs));
    EXPECT_EQ(OfferedPaths(), std::vector<QString>{});

    first.Release(mine);
    first.Sync();
    {
        // The block bounds the scan's life: while it lives, a second scan offers nothing, and once
        // it ends the same journal is offered again.
        TJournalScan scan = ScanJournals(folder);
        ASSERT_EQ(scan.Offers.size(), 1u);
        EXPECT_EQ(scan.Offers[0].Path, first.PathOf(mine));
        EXPECT_EQ(scan.Offers[0].Content, ContentOf(Samples(2)));
        EXPECT_EQ(OfferedPaths(), std::vector<QString>{}) << "an offer holds its journal";
    }
    EXPECT_EQ(OfferedPaths(), std::vector<QString>{first.PathOf(mine)}) << "a dropped offer comes again later";
    EXPECT_TRUE(QFileInfo::exists(second.PathOf(theirs)));
    EXPECT_EQ(ReadBack(second.PathOf(theirs)).Content, ContentOf(Samples(5)));
}

TEST_F(JournalFolderOnDisk, AnAdoptedJournalGoesOnAfterItsCutLine)
{
    // The added line breaks off without a line end, as when writing stopped midway, and counts as
    // one lost line.
    const QString path = Write("cut.journal", JournalText(ContentOf(Samples(3))) + "s 60 1");
    TJournalScan scan = ScanJournals(folder);
    ASSERT_EQ(scan.Offers.size(), 1u);
    EXPECT_EQ(scan.Offers[0].Lost, 1u);
    TJournalStore store(folder);
    // The move passes the offer's hold on the file to the store, which goes on in the same file
    // instead of beginning a new one.
    const TJournalId id = store.Adopt(std::move(scan.Offers[0]));
    EXPECT_EQ(store.PathOf(id), path);
    store.Append(id, TSample{60, 103});
    store.Sync();
    EXPECT_EQ(OfferedPaths(), std::vector<QString>{}) << "the store holds what it adopted";
    store.Release(id);
    store.Sync();
    const TJournalReading reading = ReadBack(path);
    // The sample at 60 ms with count 103 is just the fourth of Samples(4). The cut line still
    // counts as lost, but it must not swallow the line appended after it.
    EXPECT_EQ(reading.Content, ContentOf(Samples(4)));
    EXPECT_EQ(reading.Lost, 1u);
}

TEST_F(JournalFolderOnDisk, DiscardingAnOfferRemovesItsFile)
{
    const QString path = Write("old.journal", JournalText(ContentOf(Samples(2))));
    TJournalScan scan = ScanJournals(folder);
    ASSERT_EQ(scan.Offers.size(), 1u);
    DiscardOffer(std::move(scan.Offers[0]));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(JournalFolderOnDisk, FilesThatAreNotJournalsAreSetAsideWithinTheBound)
{
    const QString journal = Write("a.journal", JournalText(ContentOf(Samples(2))));
    // Has the right suffix but no content, so the suffix alone doesn't make a journal.
    Write("empty.journal", {});
    Write("notes.txt", "Kavto Eins\r\n");
    const TJournalScan scan = ScanJournals(folder);
    EXPECT_EQ(scan.SetAside, (std::vector<QString>{"empty.journal", "notes.txt"}));
    ASSERT_EQ(scan.Offers.size(), 1u);
    EXPECT_EQ(scan.Offers[0].Path, journal);
    const QDir aside(QDir(folder).filePath("aside"));
    EXPECT_EQ(aside.entryList(QDir::Files), (QStringList{"empty.journal", "notes.txt"}));

    // With the two files already aside this makes the bound plus 7, so 7 of them have to go. The
    // journal itself must outlast that.
    for (std::size_t k = 0; k < JournalFolderBound + 5; ++k)
        Write(QStringLiteral("junk%1").arg(k), "junk");
    ScanJournals(folder);
    EXPECT_EQ(std::size_t(aside.entryList(QDir::Files).size()), JournalFolderBound);
    EXPECT_TRUE(QFileInfo::exists(journal));
}

TEST_F(JournalFolderOnDisk, OverTheBoundTheOldestJournalsNoWindowHoldsGo)
{
    TJournalStore store(folder);
    // A day older than the others, so it would be the first to go if it weren't held.
    const TJournalId held = store.Begin(RecordingHead(), BeganAt.addDays(-1));
    store.Sync();
    // Named against their age, so that the age is what counts.
    const std::size_t written = JournalFolderBound + 5;
    for (std::size_t k = 0; k < written; ++k)
        Write(QStringLiteral("%1.journal").arg(written - k), JournalText(ContentOf(Samples(1), BeganAt.addSecs(qint64(k)))));
    const TJournalScan scan = ScanJournals(folder);
    ASSERT_EQ(scan.Offers.size(), JournalFolderBound - 1) << "the held journal counts";
    // Of the bound + 5 written journals, bound - 1 stay beside the held one. So the six oldest go,
    // k = 0 to 5, and the first offer is k = 6.
    EXPECT_EQ(scan.Offers.front().Content.Started, BeganAt.addSecs(6));
    EXPECT_EQ(scan.Offers.back().Content.Started, BeganAt.addSecs(qint64(written - 1)));
    EXPECT_TRUE(QFileInfo::exists(store.PathOf(held)));
    EXPECT_EQ(std::size_t(Journals().size()), JournalFolderBound);
}

TEST_F(JournalFolderOnDisk, ABeginKeepsTheBoundToo)
{
    for (std::size_t k = 0; k < JournalFolderBound; ++k)
        Write(QStringLiteral("%1.journal").arg(k), JournalText(ContentOf(Samples(1), BeganAt.addSecs(qint64(k)))));
    TJournalStore store(folder);
    const TJournalId id = store.Begin(RecordingHead(), BeganAt);
    store.Sync();
    EXPECT_EQ(std::size_t(Journals().size()), JournalFolderBound);
    // Started at the same second as the new journal, which the store holds, so this is the one to
    // make room.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("0.journal")));
    EXPECT_TRUE(QFileInfo::exists(store.PathOf(id)));
}

// Reading a full folder takes long: the new journal is made and holds its
// first readings before any older one is read to keep the bound.
TEST_F(JournalFolderOnDisk, ANewJournalHoldsItsFirstReadingsBeforeTheFullFolderIsTrimmed)
{
    for (std::size_t k = 0; k < JournalFolderBound; ++k)
        Write(QStringLiteral("%1.journal").arg(k), JournalText(ContentOf(Samples(1), BeganAt.addSecs(qint64(k)))));
    // As the trim begins, on the folder's thread: the new journal (its name a
    // time) and how many journals there are.
    std::optional<TJournalReading> newAtTrim;
    qsizetype journalsAtTrim = 0;
    TJournalFolderWork work;
    // Runs on the store's thread and writes to locals of the test. They are declared before the
    // store and so outlive it, and the Sync below comes before they are read.
    work.Trim = [&](const QString& trimmed, std::size_t keep) {
        const QStringList journals = Journals();
        journalsAtTrim = journals.size();
        // The names written above are plain numbers, so a hyphen marks the new journal.
        for (const QString& name : journals)
            if (name.contains('-'))
                newAtTrim = ReadBack(QDir(folder).filePath(name));
        // Still does the real trim, as the checks below count what it leaves.
        TrimJournals(trimmed, keep);
    };
    // No flush but the one asked for.
    TJournalStore store(folder, std::chrono::hours(1), std::move(work));
    const TJournalId id = store.Begin(RecordingHead(), BeganAt);
    const std::vector<TSample> first = Samples(3);
    store.Append(id, first);
    store.Sync();

    ASSERT_TRUE(newAtTrim.has_value()) << "trimmed after the new journal was made";
    EXPECT_EQ(newAtTrim->Content, ContentOf(first));
    EXPECT_EQ(std::size_t(journalsAtTrim), JournalFolderBound + 1) << "none removed before";
    EXPECT_EQ(std::size_t(Journals().size()), JournalFolderBound);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("0.journal")));
    EXPECT_TRUE(QFileInfo::exists(store.PathOf(id)));
}

TEST_F(JournalFolderOnDisk, AFolderThatCannotBeMadeIsReportedAndNothingBreaks)
{
    ASSERT_TRUE(WriteFileBytes(dir.filePath("blocked"), "a file where the folder would be"));
    // A path below a regular file, where no folder can be made.
    const QString unwritable = dir.filePath("blocked/kavto");
    TJournalStore store(unwritable);
    const TReports reports(store);
    const TJournalId id = store.Begin(RecordingHead(), BeganAt);
    store.Append(id, Samples(3));
    store.NoteSaved(id, dir.filePath("blocked"), 3);
    store.Sync();
    store.Release(id);
    store.Sync();
    const QStringList reasons = reports.Reasons();
    // Begin, the samples, the save and the release all meet the same missing folder, yet one
    // report is enough.
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_TRUE(reasons[0].contains(unwritable)) << reasons[0].toStdString();
    EXPECT_TRUE(ScanJournals(unwritable).Offers.empty());
    EXPECT_TRUE(ScanJournals(dir.filePath("missing")).Offers.empty());
}

TEST_F(JournalFolderOnDisk, CheckingTheFolderMakesItAndLeavesNothingInIt)
{
    TJournalStore store(folder);
    const TReports reports(store);
    store.CheckFolder();
    store.Sync();
    EXPECT_TRUE(reports.Reasons().isEmpty()) << reports.Reasons().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Lists hidden and system entries as well, so that a file left over from the check would show.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(JournalFolderOnDisk, CheckingAFolderThatCannotTakeJournalsSaysWhatItMeansAndWhy)
{
    ASSERT_TRUE(WriteFileBytes(dir.filePath("blocked"), "a file where a folder would be"));
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    struct Case {
        const char* name;
        QString folder;
        const char* reason;
    };
    const Case cases[] = {
        {"below a regular file", dir.filePath("blocked/kavto"), "Ein Teil des Pfads ist kein Ordner"},
        {"a regular file", dir.filePath("blocked"), "Eine Datei dieses Namens ist schon da"},
        {"in a read-only folder", QDir(locked).filePath("kavto"), "Keine Berechtigung"},
        {"a read-only folder", locked, "Keine Berechtigung"},
    };
    for (const Case& c : cases) {
        // Declared before the store and so destroyed after it: the folder stays read-only until
        // the store's thread is done.
        SCOPED_TRACE(c.name);
        // Made while it lives, the store's thread may not write there either.
        const ReadOnlyFolder readOnly(locked);
        TJournalStore store(c.folder);
        const TReports reports(store);
        store.CheckFolder();
        store.Sync();
        // Both places are filled in one call, so a percent sign in the path can't be taken for a
        // place of its own.
        EXPECT_EQ(reports.Reasons(), QStringList{QStringLiteral("Messwerte werden nicht gegen Absturz gesichert: %1 („%2“)")
                                                     .arg(QString::fromUtf8(c.reason), c.folder)});
        // The run that would be journaled hears it again.
        store.Begin(RecordingHead(), BeganAt);
        store.Sync();
        // One report from the check and one from the Begin.
        EXPECT_EQ(reports.Reasons().size(), 2);
    }
}

TEST_F(JournalFolderOnDisk, AFullDiskIsReportedOnceAndWhatWaitedIsWrittenAfterIt)
{
    TJournalStore store(folder);
    const TReports reports(store);
    const TJournalId id = store.Begin(RecordingHead(), BeganAt);
    store.Append(id, Samples(2));
    store.Sync();
    {
        // The disk counts as full until the block ends. Two samples are appended and synced in
        // that time, but one report is expected.
        const FullDisk full;
        store.Append(id, TSample{40, 102});
        store.Sync();
        store.Append(id, TSample{60, 103});
        store.Sync();
    }
    ASSERT_EQ(reports.Reasons().size(), 1);
    EXPECT_TRUE(reports.Reasons()[0].contains(store.PathOf(id))) << reports.Reasons()[0].toStdString();
    store.Sync();
    // The samples at 40 and 60 ms, refused before, now follow the first two in order and without
    // gap or repeat, which makes Samples(4).
    EXPECT_EQ(ReadBack(store.PathOf(id)).Content, ContentOf(Samples(4)));
}

struct FolderCase {
    std::string name;
    // No value means the variable is unset, which is a case apart from set but empty.
    std::optional<QByteArray> stateHome;
    QString expected;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class JournalFolderPlace : public testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override
    {
        savedState_ = qgetenv("XDG_STATE_HOME");
        // Needed beside the value, since qgetenv returns an empty array both for an unset and for
        // an empty variable.
        hadState_ = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a value left behind would reach the
        // tests that run later.
        if (hadState_)
            qputenv("XDG_STATE_HOME", savedState_);
        else
            qunsetenv("XDG_STATE_HOME");
    }

private:
    QByteArray savedState_;
    bool hadState_ = false;
};

TEST_P(JournalFolderPlace, FollowsTheStateHome)
{
    const FolderCase& c = GetParam();
    if (c.stateHome)
        qputenv("XDG_STATE_HOME", *c.stateHome);
    else
        qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(JournalFolder(), c.expected);
}

// An absolute path is used as it is, with "kavto" below it. A relative, empty or unset one falls
// back to .local/state in the home folder.
INSTANTIATE_TEST_SUITE_P(
    Journal, JournalFolderPlace,
    testing::Values(FolderCase{"Absolute", "/srv/state", "/srv/state/kavto"},
                    FolderCase{"RelativeIsIgnored", "state", QDir::homePath() + "/.local/state/kavto"},
                    FolderCase{"EmptyIsIgnored", "", QDir::homePath() + "/.local/state/kavto"},
                    FolderCase{"Unset", std::nullopt, QDir::homePath() + "/.local/state/kavto"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

} // namespace
