#pragma once

#include "KavtoIni.h"

#include <gtest/gtest.h>

#include <string>

// Settings under which the window opens COM1 on the given path when shown.
inline void RememberPort1At(const std::string& path)
{
    EXPECT_TRUE(WriteKavtoIni(PortChosenAt(1, path)));
}
