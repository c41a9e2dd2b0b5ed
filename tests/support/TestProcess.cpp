#include "TestProcess.h"

#include "PrivateEnvironment.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QDir>

#include <utility>

namespace {

// Each case starts with no settings written and the link on no line of a
// test's, closed and awaiting nothing.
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

TTestProcess::TTestProcess() { UsePrivateEnvironment(configHome_); }

int TTestProcess::RunTests(int& argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart(configHome_.path()));
    return RUN_ALL_TESTS();
}
