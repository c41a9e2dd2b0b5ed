#pragma once

#include "InterfaceLanguage.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>
#include <string>

// The two languages of the window, for suites that run in each.
inline const auto BothLanguages = testing::Values(TInterfaceLanguage::German, TInterfaceLanguage::English);

inline std::string LanguageName(TInterfaceLanguage language)
{
    return language == TInterfaceLanguage::English ? "English" : "German";
}

inline void PrintTo(TInterfaceLanguage language, std::ostream* out) { *out << LanguageName(language); }

// The text a table gives for the language.
inline QString InLanguage(TInterfaceLanguage language, const char* german, const char* english)
{
    return QString::fromUtf8(language == TInterfaceLanguage::English ? english : german);
}
