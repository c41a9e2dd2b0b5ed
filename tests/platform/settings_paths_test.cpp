#include "SettingsPaths.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Sets XDG_CONFIG_HOME for one test and puts the old value back afterwards.
class ConfigHome {
public:
    explicit ConfigHome(const QByteArray& value)
        : saved_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", value);
    }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", saved_); }

private:
    QByteArray saved_;
};

TEST(KavtoIniPath, FollowsXdgConfigHomeAtRunTime)
{
    ConfigHome home("/tmp/some where");
    EXPECT_EQ(KavtoIniPath(), "/tmp/some where/kavto/KAVTO.INI");
}

TEST(KavtoIniPath, FallsBackToDotConfigInHome)
{
    const QString fallback = QDir::homePath() + "/.config/kavto/KAVTO.INI";
    {
        ConfigHome home("");
        EXPECT_EQ(KavtoIniPath(), fallback);
    }
    {
        ConfigHome home("relative/dir"); // not an absolute path: ignored
        EXPECT_EQ(KavtoIniPath(), fallback);
    }
}

} // namespace
