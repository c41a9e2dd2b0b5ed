// The built program started with a simulated device, as a process of its own.
#include "AwaitCondition.h"
#include "KavtoIni.h"
#include "ProcessTable.h"
#include "SettingsPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>

namespace {

// For QProcess's waits, which count in milliseconds.

const QString Kavto = QStringLiteral(KAVTO_PATH);
const QString Simulator = QStringLiteral(KAVTO_SIM_PATH);
const QString SimulatorDir = QFileInfo(Simulator).path();

// kavto with its standard error, and its simulator's, which it passes on.
class DemoProcess : public testing::Test {
protected:
    void SetUp() override { QFile::remove(KavtoIniPath()); }
    void TearDown() override
    {
        if (kavto.state() != QProcess::NotRunning) {
            kavto.kill();
            kavto.waitForFinished();
        }
    }

    // Starts program with PATH holding only the folder given.
    void Start(const QStringList& arguments, const QString& pathFolder, const QString& program = Kavto)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), pathFolder);
        kavto.setProcessEnvironment(environment);
        kavto.setProcessChannelMode(QProcess::MergedChannels);
        output.clear();
        kavto.start(program, arguments);
        ASSERT_TRUE(kavto.waitForStarted(kProcessPatienceMs));
    }

    // Waits until kavto's simulator says where it serves and kavto holds that
    // terminal as its port.
    void AwaitSimulatorOnPort()
    {
        static const QRegularExpression serving(R"(kavto-sim: serving on (\S+) \(seed \d+, speed ([^,)]+))");
        QRegularExpressionMatch match;
        const auto servingOrEnded = [&] {
            kavto.waitForReadyRead(20);
            output += kavto.readAll();
            match = serving.match(QString::fromUtf8(output));
            return match.hasMatch() || kavto.state() == QProcess::NotRunning;
        };
        ASSERT_TRUE(AwaitCondition(servingOrEnded, kProcessPatience) && match.hasMatch()) << output.toStdString();
        devicePath = match.captured(1).toStdString();
        speed = match.captured(2);
        const pid_t pid = static_cast<pid_t>(kavto.processId());
        const auto children = ChildrenNamed(pid, "kavto-sim");
        ASSERT_EQ(children.size(), 1u);
        simulator = children.front();
        ASSERT_TRUE(AwaitCondition(
            [&] { return DescriptorsOn(pid, devicePath) > 0 || kavto.state() != QProcess::Running; },
            kProcessPatience));
        ASSERT_EQ(kavto.state(), QProcess::Running) << output.toStdString();
    }

    void Stop(int signal)
    {
        ASSERT_EQ(kill(static_cast<pid_t>(kavto.processId()), signal), 0);
        ASSERT_TRUE(kavto.waitForFinished(kProcessPatienceMs));
        output += kavto.readAll();
    }

    // A copy of kavto alone in a folder of its own, with no kavto-sim beside it.
    QString LoneKavto()
    {
        const QString lone = aloneFolder.filePath(QStringLiteral("kavto"));
        EXPECT_TRUE(QFile::copy(Kavto, lone));
        return lone;
    }

    QTemporaryDir aloneFolder;
    QProcess kavto;
    QByteArray output;
    std::string devicePath;
    QString speed;
    TProcessEntry simulator;
};

TEST_F(DemoProcess, FindsTheSimulatorBesideItselfOrOnPathAndPassesTheSpeedOn)
{
    // kavto as installed, with kavto-sim beside it.
    QTemporaryDir installed;
    QTemporaryDir emptyFolder;
    const QString installedKavto = installed.filePath(QStringLiteral("kavto"));
    ASSERT_TRUE(QFile::copy(Kavto, installedKavto));
    ASSERT_TRUE(QFile::link(Simulator, installed.filePath(QStringLiteral("kavto-sim"))));
    const QString loneKavto = LoneKavto();

    struct Case {
        const char* name;
        QString program;
        QStringList arguments;
        QString pathFolder;
        QString simulatorFolder;
        QString speed; // as kavto-sim prints it
    };
    // With kavto-sim beside it, in the build tree as once installed, kavto
    // needs nothing on PATH; alone, it finds kavto-sim on PATH.
    const Case cases[] = {
        {"in the build tree", Kavto, {"--sim"}, emptyFolder.path(), SimulatorDir, "1"},
        {"installed", installedKavto, {"--sim"}, emptyFolder.path(), installed.path(), "1"},
        {"on PATH", loneKavto, {"--sim", "--speed", "250"}, SimulatorDir, SimulatorDir, "250"},
        {"fastest", loneKavto, {"--sim", "--speed=1000000"}, SimulatorDir, SimulatorDir, "1e+06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Start(c.arguments, c.pathFolder, c.program));
        ASSERT_NO_FATAL_FAILURE(AwaitSimulatorOnPort());
        EXPECT_EQ(QFileInfo(QString::fromStdString(CommandName(simulator.Pid))).path(), c.simulatorFolder);
        EXPECT_EQ(speed, c.speed);
        ASSERT_NO_FATAL_FAILURE(Stop(SIGTERM));
        EXPECT_EQ(kavto.exitCode(), 0);
    }
}

TEST_F(DemoProcess, WithoutASimulatorSaysSoAndEnds)
{
    QTemporaryDir emptyFolder;
    ASSERT_NO_FATAL_FAILURE(Start({"--sim"}, emptyFolder.path(), LoneKavto()));
    ASSERT_TRUE(kavto.waitForFinished(kProcessPatienceMs));
    EXPECT_EQ(kavto.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kavto.exitCode(), 1);
    EXPECT_TRUE(kavto.readAll().contains("kavto-sim ist weder neben kavto noch auf PATH zu finden"));
    EXPECT_FALSE(QFile::exists(KavtoIniPath()));
}

TEST_F(DemoProcess, LeavesTheSettingsFileAsItWas)
{
    const QByteArray settings[] = {
        {},
        "[KAVTO]\r\nCOM=2\r\n\r\n[Ports]\r\nCOM2=/dev/kavto-test-none\r\n",
    };
    for (const QByteArray& ini : settings) {
        SCOPED_TRACE(ini.toStdString());
        QFile::remove(KavtoIniPath());
        if (!ini.isEmpty()) {
            ASSERT_TRUE(WriteKavtoIni(ini));
        }
        ASSERT_NO_FATAL_FAILURE(Start({"--sim"}, SimulatorDir));
        ASSERT_NO_FATAL_FAILURE(AwaitSimulatorOnPort());
        ASSERT_NO_FATAL_FAILURE(Stop(SIGTERM));
        EXPECT_EQ(QFile::exists(KavtoIniPath()), !ini.isEmpty());
        EXPECT_EQ(KavtoIniBytes(), ini);
    }
}

TEST_F(DemoProcess, TheDesktopActionStartsTheDemo)
{
    QFile entry(QStringLiteral(KAVTO_DESKTOP_ENTRY));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(entry.readAll());
    const QRegularExpression demoExec(R"(\[Desktop Action Demo\]\n(?:[^\[][^\n]*\n)*?Exec=kavto ([^\n]*)\n)");
    const QRegularExpressionMatch match = demoExec.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    ASSERT_NO_FATAL_FAILURE(Start(match.captured(1).split(u' '), SimulatorDir));
    ASSERT_NO_FATAL_FAILURE(AwaitSimulatorOnPort());
    ASSERT_NO_FATAL_FAILURE(Stop(SIGTERM));
}

// However the window ends, its simulator ends with it: after "Beenden" (as a
// stop signal asks for it) the program stops it; when the program is killed,
// the system sends it SIGTERM.
class DemoProcessEnd : public DemoProcess, public testing::WithParamInterface<int> {};

TEST_P(DemoProcessEnd, TheSimulatorEndsWithTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--sim"}, SimulatorDir));
    ASSERT_NO_FATAL_FAILURE(AwaitSimulatorOnPort());
    ASSERT_TRUE(StillRuns(simulator));
    ASSERT_NO_FATAL_FAILURE(Stop(GetParam()));
    if (GetParam() == SIGKILL) {
        EXPECT_EQ(kavto.exitStatus(), QProcess::CrashExit);
    } else {
        EXPECT_EQ(kavto.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kavto.exitCode(), 0);
        // Stopped by the program: it ended on its own terms.
        EXPECT_TRUE(output.contains("kavto-sim: stopped")) << output.toStdString();
    }
    EXPECT_TRUE(AwaitCondition([&] { return !StillRuns(simulator); }, kProcessPatience));
}

INSTANTIATE_TEST_SUITE_P(Signals, DemoProcessEnd, testing::Values(SIGTERM, SIGKILL),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// The built program answers its command line before it needs a display; the
// answers themselves are the command line's own tests'.
TEST(KavtoCommandLine, AnswersAndRefusesWithoutADisplay)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QString lineStart;
    };
    const Case cases[] = {
        {{"--help"}, 0, "  --sim          Mit einem simulierten Gerät (kavto-sim) starten."},
        {{"--sim", "--speed", "0"}, 1,
         QStringLiteral("kavto: --speed braucht eine Zahl größer als 0 und höchstens 1000000, nicht „0“.")},
    };
    QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        headless.remove(QString::fromLatin1(display));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess kavto;
        kavto.setProcessEnvironment(headless);
        kavto.setProcessChannelMode(QProcess::MergedChannels);
        kavto.start(Kavto, c.arguments);
        ASSERT_TRUE(kavto.waitForFinished(kProcessPatienceMs));
        const QString answer = QString::fromUtf8(kavto.readAll());
        EXPECT_EQ(kavto.exitCode(), c.exitCode);
        const QStringList lines = answer.split(u'\n');
        EXPECT_TRUE(std::ranges::any_of(lines, [&](const QString& line) { return line.startsWith(c.lineStart); }))
            << answer.toStdString();
    }
}

} // namespace
