#pragma once

// The program's name as the user meets it, the same in every language: the
// window's title and the first line of a measurement file.
inline constexpr auto ApplicationName = "Kavto Eins";
