#pragma once

#include "ProfileFile.h"
#include "SettingsPaths.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

// Link tests name their port in the settings file, as a user with a USB
// adapter would, and never leave a port held behind them.
class LinkTest : public testing::Test {
protected:
    using Clock = std::chrono::steady_clock;

    static std::string ModeFor(int number) { return "COM" + std::to_string(number) + ":9600,N,8,2"; }

    static void NamePort(int number, const std::string& path)
    {
        ASSERT_TRUE(WritePrivateProfileString("Ports", QString("COM%1").arg(number), QString::fromStdString(path),
                                              KavtoIniPath()));
    }

    // Names path as COM7 and opens it.
    static void OpenAsCom7(const std::string& path)
    {
        NamePort(7, path);
        ASSERT_EQ(ComOpen(ModeFor(7)), 1);
    }

    template <typename Action>
    static std::chrono::milliseconds TimeOf(Action action)
    {
        const auto start = Clock::now();
        action();
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }

    void TearDown() override { ComClose(); }
};
