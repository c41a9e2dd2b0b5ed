#pragma once

#include "BeepCount.h"
#include "DeviceProtocol.h"
#include "InterfaceLanguage.h"
#include "WindowDriver.h"
#include "ScriptedLine.h"
#include "StatusBar.h"
#include "comphard.h"

#include <cstdint>
#include <map>

// The window built in a language, on a device played by the test that
// answers a ping as ready and each request in replies with its byte.
struct LanguageWindow {
    explicit LanguageWindow(TInterfaceLanguage language) : translation(language) {}
    QString Status() const { return form.Status(); }

    TInterfaceTranslation translation;
    std::map<std::uint8_t, std::uint8_t> replies{{cmdPing, ReadyReply}};
    ScriptedLine line{AnswerFrom(replies)};
    ComLineInUse inUse{line};
    BeepCount beep;
    TWindowDriver form;
};
