#include "TestApplication.h"

#include "LayoutFonts.h"
#include "PrivateEnvironment.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

// The cases of a suite share one process, so each starts as a process of its
// own would: with no settings written and the link on no line of a test's,
// awaiting nothing.
class FreshStart : public testing::EmptyTestEventListener {
public:
    explicit FreshStart(QString configHome)
        : configHome_(std::move(configHome))
    {
    }

    void OnTestStart(const testing::TestInfo&) override
    {
        QDir folder(configHome_);
        folder.removeRecursively();
        folder.mkpath(configHome_);
        ComClose();
        ComUseLine(nullptr);
        ComStopAwaitingEndByte();
    }

private:
    QString configHome_;
};

} // namespace

int RunTestsInApplication(int argc, char* argv[])
{
    QTemporaryDir configHome;
    UsePrivateEnvironment(configHome);

    QApplication app(argc, argv);
    UseLayoutFonts();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart(configHome.path()));
    return RUN_ALL_TESTS();
}
