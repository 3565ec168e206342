#pragma once

#include "engine/operation/Language.h"

#include <ostream>

// The language by name in test failure messages and in what a test adds to them.
inline std::ostream& operator<<(std::ostream& out, Language language) {
    return out << (language == Language::German ? "German" : "English");
}
