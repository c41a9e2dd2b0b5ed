// A window whose state folder cannot take journals says at its start, in its
// language, that readings are not protected against a crash, and why.
#include "EventLoop.h"
#include "FailingWrites.h"
#include "FileBytes.h"
#include "LanguageCases.h"
#include "WindowDriver.h"
#include "WindowWaits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

enum class TUnwritableState { BelowARegularFile, ReadOnlyFolder };

// The %1 in both texts stays open because the folder lies in a scratch directory whose path is
// known only when the test runs. The name becomes part of the test's name, so it has to be unique
// and free of blanks.
struct UnwritableStateCase {
    const char* name;
    TUnwritableState state;
    const char* german;
    const char* english;
};

void PrintTo(const UnwritableStateCase& c, std::ostream* out) { *out << c.name; }

const UnwritableStateCase UnwritableStates[] = {
    {"BelowARegularFile", TUnwritableState::BelowARegularFile,
     "Messwerte werden nicht gegen Absturz gesichert: Ein Teil des Pfads ist kein Ordner („%1“)",
     "Readings are not protected against a crash: A part of the path is not a folder (“%1”)"},
    {"ReadOnlyFolder", TUnwritableState::ReadOnlyFolder,
     "Messwerte werden nicht gegen Absturz gesichert: Keine Berechtigung („%1“)",
     "Readings are not protected against a crash: Permission denied (“%1”)"},
};

// The fixture prepares the state folder but builds no window. form stays empty until the test's
// body, so the window meets XDG_STATE_HOME already changed.
class WindowJournalFolder : public testing::TestWithParam<std::tuple<TInterfaceLanguage, UnwritableStateCase>> {
protected:
    TInterfaceLanguage Language() const { return std::get<0>(GetParam()); }
    const UnwritableStateCase& Case() const { return std::get<1>(GetParam()); }

    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        savedStateHome = qgetenv("XDG_STATE_HOME");
        QString stateHome = scratch.filePath(QStringLiteral("state"));
        if (Case().state == TUnwritableState::BelowARegularFile) {
            ASSERT_TRUE(WriteFileBytes(stateHome, "a file where the state folder would be"));
        } else {
            ASSERT_TRUE(QDir().mkpath(stateHome));
            // Also for root: the window's threads begin without the power to pass over it.
            readOnly.emplace(stateHome);
        }
        // Has to come before the window is built. The kavto folder below this path is never
        // created here: it is the one named in the expected text.
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome));
        journalFolder = QDir(stateHome).filePath(QStringLiteral("kavto"));
    }
    // The window goes first, while the folder and the variable are still as it found them. Then
    // the folder gets its permissions back, and only after that does the variable get its old
    // value.
    void TearDown() override
    {
        form.reset();
        readOnly.reset();
        qputenv("XDG_STATE_HOME", savedStateHome);
    }

    QTemporaryDir scratch;
    QByteArray savedStateHome;
    QString journalFolder;
    std::optional<ReadOnlyFolder> readOnly;
    // Built with the fixture, hence before the test's body creates the window whose texts are
    // expected in this language.
    const TInterfaceTranslation translation{Language()};
    std::unique_ptr<TWindowDriver> form;
};

TEST_P(WindowJournalFolder, TheStartSaysThatReadingsAreNotProtectedAndWhy)
{
    form = std::make_unique<TWindowDriver>();
    form->Show();
    // From the journals' own thread, before any run.
    EXPECT_TRUE(ProcessEventsUntil([this] { return !form->Notice().isEmpty(); }, kHangGuardMs));
    // The comparison covers the whole text, so the reason and the folder both have to be right.
    // Plain strings keep a failure's output readable.
    EXPECT_EQ(form->Notice().toStdString(),
              InLanguage(Language(), Case().german, Case().english).arg(journalFolder).toStdString());
}

INSTANTIATE_TEST_SUITE_P(States, WindowJournalFolder,
                         testing::Combine(BothLanguages, testing::ValuesIn(UnwritableStates)), [](const auto& info) {
                             return LanguageName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

} // namespace
