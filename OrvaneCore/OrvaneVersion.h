#pragma once

// The program's version: the About box shows it and the version check compares the maker's
// newest one with it. A header of its own, so that the window's logic needs no start-up code.
inline constexpr char16_t kOrvaneVersion[] = u"2.1.5";
